// Lookups in the main window's control table.
#include "web/game/controls.h"

#include <cstdio>

#include "engine/boardpixels.h"

const ControlEntry* controlNamed(const std::string& name)
{
    for (const ControlEntry& entry : mainWindowControls())
        if (name == entry.name)
            return &entry;
    return nullptr;
}

MouseRoute routeOf(const std::string& name)
{
    const ControlEntry* entry = controlNamed(name);
    return entry ? entry->route : MouseRoute::Form;
}

std::string cssColour(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffffu));
    return text;
}

Corner ballCornerInWindow(int column, int row)
{
    // The ball pictures lie on the board picture, which the board's overlay covers exactly.
    const ControlRect& board = controlNamed("Label5")->geometry;
    const BoardPixel corner = ballCorner(column, row);
    return {board.x + corner.x, board.y + corner.y};
}
