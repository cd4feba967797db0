// The hidden axis of every hollow and where a button sends a ball.
#pragma once

#include <optional>

constexpr int BoardSize = 5;

// Numbered as the release handler numbers them.
enum class CellAxis { Vertical = 1, Horizontal = 2, RisingDiagonal = 3, FallingDiagonal = 4 };

enum class MouseButton { Left, Right, Middle };

struct Hollow {
    int column = 0;
    int row = 0;
    friend bool operator==(const Hollow&, const Hollow&) = default;
};

// The fixed axis of hollow (column, row); both 0..4.
CellAxis cellAxis(int column, int row);

// The hollow a ball in `from` reaches with `button` along `axis`, or nothing when the move
// would leave the board. The left button moves up on a vertical hollow, left on a horizontal
// one, down-left on a rising diagonal and up-left on a falling diagonal; the right button
// moves the other way. The middle button moves nothing.
std::optional<Hollow> moveTarget(Hollow from, CellAxis axis, MouseButton button);
