// The slide rule of touch play.
#include "common/touchslide.h"

#include <cmath>
#include <numbers>

#include "engine/boardpixels.h"

std::optional<MouseButton> slideButton(CellAxis axis, double dx, double dy)
{
    const double distance = std::hypot(dx, dy);
    if (distance < HollowPitch / 3.0)
        return std::nullopt;
    // The left button's way along the axis, as the rules move a ball from the middle hollow.
    const Hollow middle{2, 2};
    const Hollow to = *moveTarget(middle, axis, MouseButton::Left);
    const double lx = to.column - middle.column;
    const double ly = to.row - middle.row;
    const double cosine = (dx * lx + dy * ly) / (distance * std::hypot(lx, ly));
    // A little slack so that a slide of exactly 30 degrees counts despite rounding.
    const double limit = std::cos(30 * std::numbers::pi / 180) - 1e-9;
    if (cosine >= limit)
        return MouseButton::Left;
    if (-cosine >= limit)
        return MouseButton::Right;
    return std::nullopt;
}
