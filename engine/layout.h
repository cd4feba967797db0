// Where a fresh puzzle puts the five balls and their targets.
#pragma once

#include "engine/position.h"
#include "engine/random.h"

struct Layout {
    Position balls;
    Position targets;
};

// Draws a puzzle: for balls 1..5 in turn a row, then a column, both 0..3, drawn again while the
// hollow is taken; then the generator is seeded again and the targets are drawn the same way.
// Balls and targets never start in column or row 4. Nothing but the generator is touched.
Layout layoutPuzzle(RandomSource& random);
