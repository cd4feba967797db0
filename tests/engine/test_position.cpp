// The board of ball numbers: its picture in text, reading it back, and finding a ball.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/position.h"

// Catches a picture with columns and rows swapped, a wrong character for an empty hollow or a
// number no ball has, and a picture that does not read back to the same position.
TEST(Position, TextFormShowsColumnsAcrossAndRowsDown)
{
    Position p;
    p[4][0] = 1; // right end of the top row
    p[0][3] = 2; // left end of the fourth row
    p[2][4] = 5;
    p[1][1] = 12;
    const std::string picture = "....1\n"
                                ".?...\n"
                                ".....\n"
                                "2....\n"
                                "..5..\n";
    EXPECT_EQ(p.text(), picture);
    std::ostringstream printed;
    printed << p;
    EXPECT_EQ(printed.str(), picture);

    p[1][1] = 3;
    EXPECT_EQ(Position::fromText(p.text()), p);
    EXPECT_EQ(Position::fromText("....1/.3.../...../2..../..5.."), p);
    EXPECT_EQ(Position::fromText("\n ....1\n.3...\n\n.....\n2....\n..5..\n"), p);
    Position other = p;
    other[3][3] = 4;
    EXPECT_FALSE(other == p);
}

// Catches a finder that reads the grid the wrong way round or reports a ball that is not there.
TEST(Position, FindsTheHollowOfABall)
{
    const Position p = Position::fromText("...../...3./...../.1.../.....");
    EXPECT_EQ(p.find(3), (Hollow{3, 1}));
    EXPECT_EQ(p.find(1), (Hollow{1, 3}));
    EXPECT_EQ(p.at(Hollow{3, 1}), 3);
    EXPECT_FALSE(p.find(2));
}

// Catches broken pictures that are read as some position instead of being refused.
TEST(Position, RefusesBrokenPictures)
{
    for (const char* broken : {"", "...../...../...../.....", "...../...../...../...../...../.....",
                               "...../...../...../...../....", "...../...../..x../...../.....",
                               "...../...../..0../...../....."})
        EXPECT_THROW(Position::fromText(broken), std::invalid_argument) << broken;
}
