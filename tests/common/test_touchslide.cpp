// The slide rule of touch play and the sizing arrow's outline that shows the axis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "common/sizingarrow.h"
#include "common/touchslide.h"
#include "engine/boardpixels.h"

namespace {

std::string buttonName(std::optional<MouseButton> button)
{
    if (!button)
        return "nothing";
    return *button == MouseButton::Left ? "left" : *button == MouseButton::Right ? "right" : "middle";
}

// A slide of `length` board pixels at `degrees` (0 to the right, 90 downwards on screen).
std::optional<MouseButton> slide(CellAxis axis, double length, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return slideButton(axis, length * std::cos(radians), length * std::sin(radians));
}

} // namespace

// Catches a slide read the wrong way round on any axis: the left button moves up on a vertical
// hollow, left on a horizontal one, down-left on a rising diagonal and up-left on a falling one.
TEST(TouchSlide, EachEndOfEachAxisIsOneButton)
{
    struct Case {
        CellAxis axis;
        double degrees; // on screen, y downwards
        const char* button;
    };
    const Case cases[] = {
        {CellAxis::Vertical, 270, "left"},        {CellAxis::Vertical, 90, "right"},
        {CellAxis::Horizontal, 180, "left"},      {CellAxis::Horizontal, 0, "right"},
        {CellAxis::RisingDiagonal, 135, "left"},  {CellAxis::RisingDiagonal, 315, "right"},
        {CellAxis::FallingDiagonal, 225, "left"}, {CellAxis::FallingDiagonal, 45, "right"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buttonName(slide(c.axis, 40, c.degrees)), c.button)
            << "axis " << static_cast<int>(c.axis) << " at " << c.degrees << " degrees";
}

// Catches a finger that only rested moving a ball, or a slide of a third of the pitch refused.
TEST(TouchSlide, ShorterThanAThirdOfThePitchIsOnlyALook)
{
    const double third = HollowPitch / 3.0;
    EXPECT_EQ(buttonName(slideButton(CellAxis::Horizontal, 0, 0)), "nothing");
    EXPECT_EQ(buttonName(slide(CellAxis::Horizontal, third - 0.5, 180)), "nothing");
    EXPECT_EQ(buttonName(slide(CellAxis::Horizontal, third, 180)), "left");
    EXPECT_EQ(buttonName(slide(CellAxis::Vertical, third - 0.5, 90)), "nothing");
    EXPECT_EQ(buttonName(slide(CellAxis::Vertical, third, 90)), "right");
    EXPECT_EQ(buttonName(slide(CellAxis::FallingDiagonal, third - 0.5, 225)), "nothing");
    EXPECT_EQ(buttonName(slide(CellAxis::FallingDiagonal, third + 0.5, 225)), "left");
    // Far beyond the hollow still counts: the release decides, not where the finger ended.
    EXPECT_EQ(buttonName(slide(CellAxis::RisingDiagonal, 5 * HollowPitch, 315)), "right");
}

// Catches a slide across the axis moving a ball, or a slightly crooked slide along it refused:
// up to 30 degrees off either end counts, more moves nothing.
TEST(TouchSlide, MoreThanThirtyDegreesOffTheAxisMovesNothing)
{
    struct Case {
        CellAxis axis;
        double along; // the left button's end, in degrees on screen
    };
    const Case axes[] = {
        {CellAxis::Vertical, 270},
        {CellAxis::Horizontal, 180},
        {CellAxis::RisingDiagonal, 135},
        {CellAxis::FallingDiagonal, 225},
    };
    for (const Case& c : axes) {
        for (double off : {-30.0, -29.0, 0.0, 29.0, 30.0}) {
            EXPECT_EQ(buttonName(slide(c.axis, 48, c.along + off)), "left") << c.along << " off by " << off;
            EXPECT_EQ(buttonName(slide(c.axis, 48, c.along + 180 + off)), "right") << c.along << " off by " << off;
        }
        for (double off : {-31.0, 31.0, 45.0, 90.0, -90.0, 135.0, -149.0}) {
            EXPECT_EQ(buttonName(slide(c.axis, 48, c.along + off)), "nothing") << c.along << " off by " << off;
        }
    }
}

// Catches an arrow drawn across its axis, off centre, or at another length than asked: the two
// tips lie on the axis, `length` apart, the outline is symmetric about the centre.
TEST(SizingArrow, TipsLieOnTheAxisAtTheGivenLength)
{
    struct Case {
        CellAxis axis;
        double tipX, tipY; // the direction of one tip
    };
    const double d = std::sqrt(0.5);
    const Case cases[] = {
        {CellAxis::Vertical, 0, 1},
        {CellAxis::Horizontal, 1, 0},
        {CellAxis::RisingDiagonal, d, -d},
        {CellAxis::FallingDiagonal, d, d},
    };
    for (const Case& c : cases) {
        const auto outline = sizingArrowOutline(c.axis, 32);
        // Points 0 and 5 are the tips.
        const OutlinePoint a = outline[0];
        const OutlinePoint b = outline[5];
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 32, 1e-9);
        EXPECT_NEAR(std::abs(b.x * c.tipX + b.y * c.tipY), 16, 1e-9) << static_cast<int>(c.axis);
        EXPECT_NEAR(a.x + b.x, 0, 1e-9);
        EXPECT_NEAR(a.y + b.y, 0, 1e-9);
        // Every point lies within the arrow's length of the centre, and the outline is symmetric.
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_LE(std::hypot(outline[i].x, outline[i].y), 16 + 1e-9);
            const OutlinePoint& opposite = outline[(i + 5) % outline.size()];
            EXPECT_NEAR(outline[i].x, -opposite.x, 1e-9);
            EXPECT_NEAR(outline[i].y, -opposite.y, 1e-9);
        }
    }
}
