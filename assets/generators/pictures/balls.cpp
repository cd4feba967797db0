// The five glossy balls and the target pins, their small copies.
#include "artwork.h"
#include "shading.h"

namespace {

struct BallColours {
    Rgb mid, highlight, darkest;
    enum { Smooth, Streaks, Grain } surface;
};

BallColours ballColours(int ball)
{
    switch (ball) {
    case 1:
        return {rgbOf(0x2b6d9e), rgbOf(0x83d1ff), rgbOf(0x123b59), BallColours::Streaks};
    case 2:
        return {rgbOf(0x8baf0b), rgbOf(0xd1ff2d), rgbOf(0x4a6206), BallColours::Smooth};
    case 3:
        return {rgbOf(0x0e950f), rgbOf(0x62ff60), rgbOf(0x085809), BallColours::Smooth};
    case 4:
        return {rgbOf(0xc90000), rgbOf(0xff8282), rgbOf(0x740000), BallColours::Smooth};
    default:
        return {rgbOf(0xc59f52), rgbOf(0xfff2ae), rgbOf(0x72572c), BallColours::Grain};
    }
}

// A lit sphere of `radius` around (cx, cy).
Coverage sphere(double x, double y, double cx, double cy, double radius, const BallColours& colours, int ball)
{
    const double dx = (x - cx) / radius, dy = (y - cy) / radius;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= 1.0)
        return {};
    const double nz = std::sqrt(1.0 - d2);
    // The light comes from just right of and below the viewer's eye, so the highlight sits
    // slightly right of the centre.
    static const double lx = 0.39, ly = 0.14, lz = 0.91;
    static const double hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
    const double diffuse = std::max(0.0, dx * lx + dy * ly + nz * lz);
    const double nh = std::max(0.0, (dx * lx + dy * ly + nz * (lz + 1)) / hl);

    Rgb mid = colours.mid;
    if (colours.surface != BallColours::Smooth) {
        // Bands running across the ball, wrapped around its curvature.
        const double v = std::asin(std::clamp(dy, -1.0, 1.0)) + 0.15 * std::sin(std::atan2(dx, nz) * 2 + ball);
        const double u = std::atan2(dx, nz);
        const double n = fractalNoise(u * 2.0 + 7, v * 9.0 + 3, 70 + std::uint32_t(ball), 3);
        const double bands = 0.5 + 0.5 * std::sin(v * 17.0 + 5.0 * n);
        if (colours.surface == BallColours::Streaks)
            mid = mix(mid, rgbOf(0x5d9fd2), 0.75 * smoothstep(0.55, 0.95, bands * n * 1.6));
        else
            mid = mix(mid, rgbOf(0x96703a), 0.70 * smoothstep(0.35, 0.9, bands * (0.6 + 0.8 * n)));
    }
    const Rgb lightTone = mix(mid, colours.highlight, 0.25);
    Rgb c = ramp({colours.darkest, mix(colours.darkest, mid, 0.55), mid, lightTone}, std::pow(diffuse, 0.9));
    c = mix(c, colours.highlight, clamp01(0.95 * std::pow(nh, 22.0)));
    c = mix(c, rgbOf(0xffffff), clamp01(0.35 * std::pow(nh, 90.0)));
    // Reflected light along the lower-left rim keeps the silhouette round against black.
    const double rim = smoothstep(0.75, 1.0, std::sqrt(d2)) * clamp01(-(dx + dy) * 0.7);
    c = mix(c, mid, 0.25 * rim);
    return {c, 1.0};
}

} // namespace

QImage paintBall(int ball, int scale)
{
    const BallColours colours = ballColours(ball);
    const auto shader = [&](double x, double y) { return sphere(x, y, 24.5, 24.5, 22.6, colours, ball); };
    return scale == 1 ? renderOnBlack(QSize(50, 50), 5, 0.3, shader) : renderWithAlpha(QSize(50, 50), scale, 5, shader);
}

QImage paintPin(int ball, int scale)
{
    BallColours colours = ballColours(ball);
    // The pins are a shade darker than the balls so that they read as pegs in the preview.
    colours.mid = mix(colours.mid, colours.darkest, 0.12);
    const auto shader = [&](double x, double y) { return sphere(x, y, 7.5, 7.5, 7.0, colours, ball); };
    return scale == 1 ? renderOnBlack(QSize(15, 15), 6, 0.3, shader) : renderWithAlpha(QSize(15, 15), scale, 6, shader);
}
