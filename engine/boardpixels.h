// Board pixels and hollows, both ways: the only place that knows the 72-pixel pitch of the
// hollows and the 75-pixel bands of the pointer tracking. Pixels count from the top left corner
// of the board picture.
#pragma once

#include "engine/axis.h"

struct BoardPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const BoardPixel&, const BoardPixel&) = default;
};

// The hollows lie 72 pixels apart, while the pointer tracking cuts the board into bands of 75:
// the bands drift across the hollows towards the right and bottom edges.
constexpr int HollowPitch = 72;
constexpr int BandWidth = 75;

// Top left corner of a ball picture lying in hollow (column, row).
constexpr BoardPixel ballCorner(int column, int row)
{
    return {column * HollowPitch + 22, row * HollowPitch + 21};
}

// The band (0..4) that a coordinate falls in; the last band is open to the right and bottom.
// A negative coordinate keeps the previous band.
constexpr int hollowBand(int coordinate, int previous)
{
    if (coordinate < 0)
        return previous;
    const int band = coordinate / BandWidth;
    return band < BoardSize ? band : BoardSize - 1;
}

// The middle of the band of hollow (column, row): where to point to hover over it.
constexpr BoardPixel bandCentre(int column, int row)
{
    return {column * BandWidth + BandWidth / 2, row * BandWidth + BandWidth / 2};
}
