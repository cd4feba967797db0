// Where hollows lie on screen: the one place that knows the 72-pixel pitch of the board and
// the pin places of the preview.
#pragma once

#include <QPoint>

// Top-left corner of a ball picture in hollow (column, row), in the window's client area.
inline QPoint ballPosition(int column, int row)
{
    constexpr int pitch = 72;
    return {column * pitch + 22, row * pitch + 90};
}

// Top-left corner of a target pin in the preview panel; a column or row outside 0..4 gives 0.
inline QPoint pinPosition(int column, int row)
{
    constexpr int byColumn[5] = {8, 26, 44, 63, 82};
    constexpr int byRow[5] = {8, 26, 43, 62, 82};
    return {column >= 0 && column < 5 ? byColumn[column] : 0, row >= 0 && row < 5 ? byRow[row] : 0};
}
