// The double-headed sizing arrow that shows a hollow's axis, as an outline every front end draws.
#pragma once

#include <array>

#include "engine/axis.h"

struct OutlinePoint {
    double x = 0;
    double y = 0;
};

// The arrow's outline lying along `axis`, centred on (0, 0), `length` pixels from tip to tip; y
// grows downwards. Filled black with a white rim it looks like the pointer's sizing arrow.
std::array<OutlinePoint, 10> sizingArrowOutline(CellAxis axis, double length);
