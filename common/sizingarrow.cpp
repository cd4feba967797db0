// The sizing arrow's outline, turned onto a hollow's axis.
#include "common/sizingarrow.h"

#include <cmath>
#include <numbers>

std::array<OutlinePoint, 10> sizingArrowOutline(CellAxis axis, double length)
{
    // A double-headed arrow lying along x, then turned onto the axis; y grows downwards, so the
    // rising diagonal (lower left to upper right) is a turn by -45 degrees.
    const double half = length / 2;
    const double head = length * 0.3;
    const double wing = length * 0.22;
    const double shaft = length * 0.06;
    const std::array<OutlinePoint, 10> flat = {{
        {-half, 0},
        {-half + head, -wing},
        {-half + head, -shaft},
        {half - head, -shaft},
        {half - head, -wing},
        {half, 0},
        {half - head, wing},
        {half - head, shaft},
        {-half + head, shaft},
        {-half + head, wing},
    }};

    double degrees = 0;
    switch (axis) {
    case CellAxis::Vertical: degrees = 90; break;
    case CellAxis::Horizontal: degrees = 0; break;
    case CellAxis::RisingDiagonal: degrees = -45; break;
    case CellAxis::FallingDiagonal: degrees = 45; break;
    }
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    std::array<OutlinePoint, 10> turned;
    for (std::size_t i = 0; i < flat.size(); ++i)
        turned[i] = {flat[i].x * c - flat[i].y * s, flat[i].x * s + flat[i].y * c};
    return turned;
}
