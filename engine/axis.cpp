// The axis table and the move geometry of the board.
#include "engine/axis.h"

namespace {

// Looks up the fixed axis of a hollow and turns an axis and a button into the neighbouring hollow.
// Both functions keep no state, and moveTarget takes the axis as given without consulting the
// table.
constexpr CellAxis V = CellAxis::Vertical;
constexpr CellAxis H = CellAxis::Horizontal;
constexpr CellAxis R = CellAxis::RisingDiagonal;
constexpr CellAxis F = CellAxis::FallingDiagonal;

// By row from the top, columns from the left.
constexpr CellAxis axisByRow[BoardSize][BoardSize] = {
    {F, V, R, H, R},
    {V, H, F, V, F},
    {H, R, H, H, V},
    {F, V, F, H, V},
    {R, H, V, R, F},
};

} // namespace

CellAxis cellAxis(int column, int row)
{
    // Row comes first here, the reverse of Position's [column][row]; neither index is checked.
    return axisByRow[row][column];
}

std::optional<Hollow> moveTarget(Hollow from, CellAxis axis, MouseButton button)
{
    if (button == MouseButton::Middle)
        return std::nullopt;
    int dc = 0;
    int dr = 0;
    switch (axis) {
    case CellAxis::Vertical: dr = -1; break;
    case CellAxis::Horizontal: dc = -1; break;
    case CellAxis::RisingDiagonal: dc = -1; dr = 1; break;
    case CellAxis::FallingDiagonal: dc = -1; dr = -1; break;
    }
    // The switch holds the left button's step: on a falling diagonal left takes (2, 2) to (1, 1),
    // right to (3, 3).
    if (button == MouseButton::Right) {
        dc = -dc;
        dr = -dr;
    }
    const Hollow to{from.column + dc, from.row + dr};
    if (to.column < 0 || to.column >= BoardSize || to.row < 0 || to.row >= BoardSize)
        return std::nullopt;
    return to;
}
