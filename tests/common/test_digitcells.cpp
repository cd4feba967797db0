// The digit display's cells, their places and the display's size.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/digitcells.h"

namespace {

// The cells as text: a digit for cells 0..9, a blank for the empty cell.
std::string cellText(const std::vector<int>& cells)
{
    std::string text;
    for (int cell : cells)
        text += cell == digitBlankCell ? ' ' : static_cast<char>('0' + cell);
    return text;
}

} // namespace

// Catches a wrong field width, digits cut from the wrong end, a sign shown as a digit, and a
// magnitude of INT_MIN that overflows.
TEST(DigitCells, MagnitudeRightAlignedAndCutToLength)
{
    struct Case {
        int value, length;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {0, 5, "    0"},         {-37, 5, "   37"},        {123456, 5, "12345"},
        {10, 1, "1"},            {-1, 8, "       1"},      {1234567890, 8, "12345678"},
        {INT_MIN, 8, "21474836"}, {-INT_MAX, 5, "21474"},  {42, 0, "4"},
        {42, 12, "      42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellText(digitCells(digitMagnitude(c.value), c.length)), c.shown) << c.value << " in " << c.length;
    // A value handed in with its sign shows the sign as a blank, as the display always did.
    EXPECT_EQ(cellText(digitCells(-5, 3)), "  5");
}

// Catches a cell width not rounded down, margins counted once too often or too rarely, and the
// frame counted on one side only.
TEST(DigitCells, PlacesAndSize)
{
    EXPECT_EQ(digitCellSize(154, 19), (DigitCellSize{14, 19}));
    EXPECT_EQ(digitCellSize(160, 19), (DigitCellSize{14, 19}));
    EXPECT_EQ(digitCellSize(10, 19), (DigitCellSize{0, 19}));
    EXPECT_EQ(digitCellLeft(0, 2, 14), 2);
    EXPECT_EQ(digitCellLeft(3, 2, 14), 50);
    EXPECT_EQ(digitCellTop(2), 2);
    // The game's displays: bevels of 2 on both sides (inset 4), margin 2, the 154 × 19 strip.
    EXPECT_EQ(digitDisplaySize(4, 2, 5, {14, 19}), (DigitCellSize{90, 31}));
    EXPECT_EQ(digitDisplaySize(4, 2, 1, {14, 19}), (DigitCellSize{26, 31}));
    EXPECT_EQ(digitDisplaySize(0, 0, 2, {14, 19}), (DigitCellSize{28, 19}));
    EXPECT_EQ(clampDigitLength(0), 1);
    EXPECT_EQ(clampDigitLength(9), 8);
    EXPECT_EQ(clampDigitMargin(-4), 0);
    EXPECT_EQ(clampDigitMargin(300), 255);
}
