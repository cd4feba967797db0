// What a finger's slide over a hollow asks for: the rule for touch play, apart from any page.
#pragma once

#include <optional>

#include "engine/axis.h"

// The button whose release a slide of (dx, dy) board pixels over a hollow with `axis` stands for:
// the left button when it runs towards the end the left button moves to, the right button towards
// the other end, nothing when it is shorter than a third of the hollows' pitch (the finger only
// rested to look) or more than 30 degrees off the axis.
std::optional<MouseButton> slideButton(CellAxis axis, double dx, double dy);
