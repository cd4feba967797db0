// Lookups in the main window's control table for the page.
#pragma once

#include <string>

#include "common/controltable.h"

// The entry of the control named `name`; nullptr for none.
const ControlEntry* controlNamed(const std::string& name);
// Where the pointer's movement over the control `name` goes; the bare client area is the window's.
MouseRoute routeOf(const std::string& name);
// "#rrggbb".
std::string cssColour(std::uint32_t rgb);

struct Corner {
    int x = 0;
    int y = 0;
};
// Top-left corner of a ball in hollow (column, row), in the client area.
Corner ballCornerInWindow(int column, int row);
