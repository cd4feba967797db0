// The axis table, board pixels and hollows both ways, and where each button sends a ball.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/axis.h"
#include "engine/boardpixels.h"
#include "engine/game.h"

// Catches a mistyped entry of the axis table: it is checked against the pointer-shape numbers
// (-7 vertical, -9 horizontal, -6 rising, -8 falling), row by row.
TEST(AxisTable, MatchesThePointerShapeNumbers)
{
    const int byRow[5][5] = {
        {-8, -7, -6, -9, -6}, {-7, -9, -8, -7, -8}, {-9, -6, -9, -9, -7}, {-8, -7, -8, -9, -7}, {-6, -9, -7, -6, -8},
    };
    const std::map<int, CellAxis> axisOfNumber = {{-7, CellAxis::Vertical},
                                                  {-9, CellAxis::Horizontal},
                                                  {-6, CellAxis::RisingDiagonal},
                                                  {-8, CellAxis::FallingDiagonal}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(cellAxis(column, row), axisOfNumber.at(byRow[row][column])) << column << "," << row;
}

// Catches off-by-one band edges and a last band that is not open to the right and bottom.
TEST(AxisTable, PixelBands)
{
    const struct {
        int coordinate, previous, band;
    } cases[] = {{0, 3, 0},   {74, 3, 0},  {75, 0, 1},   {149, 0, 1},  {150, 0, 2}, {224, 0, 2}, {225, 0, 3},
                 {299, 0, 3}, {300, 0, 4}, {377, 0, 4},  {5000, 0, 4}, {-1, 3, 3},  {-400, 2, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(hollowBand(c.coordinate, c.previous), c.band) << c.coordinate;
}

// Catches the two directions of the pixel mapping drifting apart: the whole picture of a ball in
// any hollow, and the point a pointer aims at, must map back to that hollow; and the ball in the
// last hollow keeps its place on the board picture.
TEST(AxisTable, BallPicturesLieInTheirHollowsBand)
{
    constexpr int BallSize = 50;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row) {
            const BoardPixel corner = ballCorner(column, row);
            const BoardPixel aim = bandCentre(column, row);
            for (const BoardPixel at : {corner, BoardPixel{corner.x + BallSize - 1, corner.y + BallSize - 1}, aim}) {
                EXPECT_EQ(hollowBand(at.x, -1), column) << at.x << "," << at.y;
                EXPECT_EQ(hollowBand(at.y, -1), row) << at.x << "," << at.y;
            }
        }
    EXPECT_EQ(ballCorner(0, 0), (BoardPixel{22, 21}));
    EXPECT_EQ(ballCorner(4, 4), (BoardPixel{310, 309}));
}

// Catches a wrong sense or a wrong edge test for any hollow and either button: every one of the
// 50 cases, destination as "column row" or "--" for a move off the board.
TEST(AxisTable, EveryHollowAndButton)
{
    const char* left[5][5] = {
        {"--", "--", "11", "20", "31"},
        {"00", "01", "10", "30", "30"},
        {"--", "03", "12", "22", "41"},
        {"--", "12", "12", "23", "42"},
        {"--", "04", "23", "--", "33"},
    };
    const char* right[5][5] = {
        {"11", "11", "--", "40", "--"},
        {"02", "21", "32", "32", "--"},
        {"12", "21", "32", "42", "43"},
        {"14", "14", "34", "43", "44"},
        {"13", "24", "--", "43", "--"},
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const CellAxis axis = cellAxis(column, row);
            for (auto [button, table] : {std::pair{MouseButton::Left, left}, std::pair{MouseButton::Right, right}}) {
                const std::optional<Hollow> to = moveTarget({column, row}, axis, button);
                const std::string got = to ? std::to_string(to->column) + std::to_string(to->row) : "--";
                EXPECT_EQ(got, table[row][column]) << "hollow " << column << "," << row
                                                   << (button == MouseButton::Left ? " left" : " right");
            }
            EXPECT_FALSE(moveTarget({column, row}, axis, MouseButton::Middle));
        }
}

// Catches a pointer shape that does not carry its axis back to the release handler.
TEST(AxisTable, PointerShapesCarryTheAxis)
{
    for (CellAxis axis : {CellAxis::Vertical, CellAxis::Horizontal, CellAxis::RisingDiagonal, CellAxis::FallingDiagonal})
        EXPECT_EQ(axisOf(pointerFor(axis)), axis);
    EXPECT_FALSE(axisOf(PointerShape::Default));
    EXPECT_FALSE(axisOf(PointerShape::HourGlass));
}
