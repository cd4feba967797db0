// The web edition's entry: the game on the page, seeded from the clock, or from ?seed=N for a
// known series of puzzles.
#include <cstdlib>
#include <memory>

#include "engine/random.h"
#include "web/game/browser.h"
#include "web/game/form.h"

int main()
{
    std::unique_ptr<ClockRandom> random;
    if (const auto seed = pageParameter("seed"))
        random = std::make_unique<ClockRandom>(std::strtoull(seed->c_str(), nullptr, 10));
    else
        random = std::make_unique<ClockRandom>();
    static TForm1 form(*random);
    form.run();
    return 0;
}
