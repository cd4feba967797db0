// The clock-seeded generator of the game.
#include "engine/random.h"

#include <chrono>

namespace {

std::uint64_t clockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

ClockRandom::ClockRandom() : engine_(clockSeed()) {}

// A fixed seed also fixes every later re-seed, so a seeded run lays out the same puzzles each time.
ClockRandom::ClockRandom(std::uint64_t seed) : engine_(seed), fixed_(true) {}

int ClockRandom::random(int range)
{
    return uniformBelow(engine_, range);
}

void ClockRandom::randomize()
{
    if (!fixed_)
        engine_.seed(clockSeed());
}

int PresetRandom::random(int range)
{
    if (values.empty())
        return rest_.random(range);
    const int v = values.front();
    values.pop_front();
    return v;
}
