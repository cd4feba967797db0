// The digit display's arithmetic: which cell of the digit strip stands at each position, where
// the cells go and how large the display is.
#pragma once

#include <vector>

// The strip holds 11 cells side by side: digits 0..9, then an empty position.
inline constexpr int digitStripCells = 11;
inline constexpr int digitBlankCell = 10;

struct DigitCellSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const DigitCellSize&, const DigitCellSize&) = default;
};

// One cell of a strip of that size (a strip narrower than 11 pixels has cells of width 0).
DigitCellSize digitCellSize(int stripWidth, int stripHeight);

// The display's settings as it holds them: 1..8 positions, a margin of 0..255 pixels.
int clampDigitLength(int length);
int clampDigitMargin(int margin);
// The display holds the magnitude; the sign is the owner's business. The magnitude of INT_MIN
// does not fit and is held as INT_MAX, which shows the same first eight digits.
int digitMagnitude(int value);

// The strip cell at each of `length` positions, left to right: the number right-aligned with
// blanks in front, a longer number keeping its leading digits, a minus sign as a blank.
std::vector<int> digitCells(int value, int length);

// Where the cell at `position` (from 0) stands, measured from the top-left corner inside the
// frame: the margin around and between the cells.
int digitCellLeft(int position, int margin, int cellWidth);
int digitCellTop(int margin);

// The display's outer size: the frame's inset on every side, the margins and the cells.
DigitCellSize digitDisplaySize(int frameInset, int margin, int length, DigitCellSize cell);
