// Where hollows lie on screen: the board's own pixels placed in the window, and the pin places
// of the preview.
#pragma once

#include <QPoint>

#include "common/controltable.h"
#include "engine/boardpixels.h"

// Top-left corner of a ball picture in hollow (column, row), in the window's client area, where
// the board picture begins at (0, 69).
inline QPoint ballPosition(int column, int row)
{
    const BoardPixel corner = ballCorner(column, row);
    return {corner.x, corner.y + 69};
}

// Top-left corner of a target pin in the preview panel; a column or row outside 0..4 gives 0.
inline QPoint pinPosition(int column, int row)
{
    const ControlPoint corner = pinCorner(column, row);
    return {corner.x, corner.y};
}
