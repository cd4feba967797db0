// The digit display's arithmetic.
#include "common/digitcells.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

// Turns a number into strip cells and works out the pixel places for a row of digits. The clamps
// and digitMagnitude bring settings and value into range, and digitCells then picks one cell per
// position. The placing functions use the cell size that digitCellSize takes from the strip.
DigitCellSize digitCellSize(int stripWidth, int stripHeight)
{
    return {stripWidth / digitStripCells, stripHeight};
}

int clampDigitLength(int length)
{
    return std::clamp(length, 1, 8);
}

int clampDigitMargin(int margin)
{
    return std::clamp(margin, 0, 255);
}

int digitMagnitude(int value)
{
    // std::abs has no defined result for INT_MIN, so that value is caught first.
    return value == INT_MIN ? INT_MAX : std::abs(value);
}

std::vector<int> digitCells(int value, int length)
{
    length = clampDigitLength(length);
    char text[16];
    // Pads to `length` but never shortens: -42 in 5 positions becomes "  -42" and cells 10, 10,
    // 10, 4, 2, while 123456 is cut to 12345 by the loop.
    std::snprintf(text, sizeof text, "%*d", length, value);
    std::vector<int> cells;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        cells.push_back(c >= '0' && c <= '9' ? c - '0' : digitBlankCell);
    }
    return cells;
}

int digitCellLeft(int position, int margin, int cellWidth)
{
    return margin + position * (cellWidth + margin);
}

int digitCellTop(int margin)
{
    return margin;
}

DigitCellSize digitDisplaySize(int frameInset, int margin, int length, DigitCellSize cell)
{
    const int frame = 2 * frameInset;
    // `length` cells have length + 1 margins across: five cells 14 wide with margin 2 take 2 + 16
    // * 5 = 82 pixels plus the frame.
    return {frame + margin + (cell.width + margin) * length, frame + 2 * margin + cell.height};
}
