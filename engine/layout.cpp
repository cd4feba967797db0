// The draw of a fresh puzzle.
#include "engine/layout.h"

#include "engine/rules.h"

namespace {

constexpr int StartRange = 4; // balls and targets start in columns and rows 0..3

// Five among sixteen hollows: the loop always ends.
void placeAll(Position& grid, RandomSource& random)
{
    for (int ball = 1; ball <= BallCount; ++ball)
        for (;;) {
            const int row = random.random(StartRange);
            const int column = random.random(StartRange);
            if (grid[column][row] == 0) {
                grid[column][row] = ball;
                break;
            }
        }
}

} // namespace

Layout layoutPuzzle(RandomSource& random)
{
    Layout layout;
    placeAll(layout.balls, random);
    random.randomize();
    placeAll(layout.targets, random);
    return layout;
}
