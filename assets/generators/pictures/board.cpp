// The wooden board with its 25 hollows, and its miniature for the target preview.
#include "artwork.h"
#include "shading.h"

#include <QPainterPath>

namespace {

// Orange-brown wood with fine vertical grain; `scale` shrinks the grain for the miniature.
Rgb wood(double x, double y, double scale, double height)
{
    const double sx = x / scale, sy = y / scale;
    const double warp = 7.0 * fractalNoise(sx * 0.012, sy * 0.004, 11, 3);
    const double u = sx + warp;
    const double fine = fractalNoise(u * 0.45, sy * 0.015, 23, 3);
    const double bands = 0.5 + 0.5 * std::sin(u * 0.21 + 3.0 * fractalNoise(u * 0.02, sy * 0.01, 37, 2));
    const double fleck = valueNoise(u * 1.3, sy * 0.09, 41);
    double t = 0.55 * fine + 0.30 * bands + 0.15 * fleck;
    t = smoothstep(0.2, 0.85, t);
    Rgb c = ramp({rgbOf(0xc84a14), rgbOf(0xe2641f), rgbOf(0xf4782e), rgbOf(0xfc8a3c)}, t);
    // The board darkens a little towards the player's side at the bottom.
    return scaled(c, 1.0 - 0.10 * clamp01(y / height));
}

struct Light {
    double x, y, z;
};

Light normalised(double x, double y, double z)
{
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

// The surface of a spherical hollow of `radius` around (cx, cy) on wood, lit from above.
Rgb hollow(double x, double y, double cx, double cy, double radius, const Rgb& base)
{
    static const Light light = normalised(-0.30, -0.80, 0.62);
    static const Light half = normalised(light.x, light.y, light.z + 1.0);
    const double dx = x - cx, dy = y - cy;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double sphere = radius * 1.3;
    const double nz = std::sqrt(sphere * sphere - d * d) / sphere;
    const double nx = -dx / sphere, ny = -dy / sphere;
    const double flat = light.z;
    const double diffuse = std::max(0.0, nx * light.x + ny * light.y + nz * light.z) / flat;
    // The upper rim casts its shadow onto the wall below it.
    const double depth = std::sqrt(sphere * sphere - d * d) - std::sqrt(sphere * sphere - radius * radius);
    const double reach = depth / light.z;
    const double qx = dx + light.x * reach, qy = dy + light.y * reach;
    const double shadow = smoothstep(radius - 2.5 * radius / 32, radius + 3.0 * radius / 32, std::sqrt(qx * qx + qy * qy));
    const double lit = diffuse * (1.0 - 0.88 * shadow);
    Rgb c = scaled(base, 0.26 + 0.80 * lit);
    // A broad sheen on the lit lower wall and a small glint where the upper-left lip catches light.
    const double nh = std::max(0.0, nx * half.x + ny * half.y + nz * half.z);
    const double sheen = 0.62 * std::pow(nh, 28.0) * (1.0 - shadow);
    const double gx = dx + 0.50 * radius, gy = dy + 0.62 * radius;
    const double glint = 0.45 * std::exp(-(gx * gx + gy * gy) / (2 * std::pow(radius * 0.07, 2)));
    c = mix(c, rgbOf(0xffe0a8), clamp01(sheen));
    c = mix(c, rgbOf(0xf8c890), clamp01(glint));
    // A fine crease where the hollow is cut into the flat wood outlines it all round.
    const double crease = smoothstep(radius - std::max(1.0, radius / 24), radius, d);
    return scaled(c, 1.0 - 0.28 * crease);
}

Rgb darkBrown(const Rgb& c)
{
    return {std::min(c.r, 72.0), std::min(c.g, 32.0), std::min(c.b, 8.0)};
}

bool insideRoundedRect(double x, double y, double left, double top, double right, double bottom, double r)
{
    if (x < left || x > right || y < top || y > bottom)
        return false;
    const double cx = std::clamp(x, left + r, right - r), cy = std::clamp(y, top + r, bottom - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

} // namespace

QImage paintBoard(int scale)
{
    constexpr double width = 380, height = 378;
    // Black margin: 1 pixel at the left and top, 2 at the bottom, 4 at the right.
    constexpr double outerLeft = 1, outerTop = 1, outerRight = width - 4, outerBottom = height - 2;
    constexpr double frame = 6;
    constexpr double radius = 32.5;
    const Rgb gold = rgbOf(0x8c7614), goldDark = rgbOf(0x6c5c12), goldPale = rgbOf(0xe8dc98);
    return renderOpaque(QSize(int(width), int(height)), 3, [&](double x, double y) -> Rgb {
        if (!insideRoundedRect(x, y, outerLeft, outerTop, outerRight, outerBottom, 5))
            return {};
        const double fl = outerLeft + frame, ft = outerTop + frame, fr = outerRight - frame, fb = outerBottom - frame;
        if (x < fl || x > fr || y < ft || y > fb) {
            // The gilded frame: a rounded bead, lighter on its upper and left faces.
            const double inset = std::min({x - outerLeft, y - outerTop, outerRight - x, outerBottom - y});
            const bool upperLeft = ((x - outerLeft) < frame && (x - outerLeft) <= (outerBottom - y))
                                   || ((y - outerTop) < frame && (y - outerTop) <= (outerRight - x));
            const double bead = std::sin(M_PI * clamp01(inset / frame));
            Rgb c = mix(goldDark, gold, bead);
            if (upperLeft && inset > frame - 1.3)
                c = goldPale; // the pale highlight along the inner top-left edge
            else if (upperLeft)
                c = mix(c, rgbOf(0xa08c22), 0.5 * bead);
            c = added(c, {4.0 * (valueNoise(x * 0.5, y * 0.5, 5) - 0.5), 4.0 * (valueNoise(x * 0.5, y * 0.5, 6) - 0.5), 0});
            return c;
        }
        const Rgb base = wood(x, y, 1.0, height);
        // Shadow of the frame on the field along the top and left.
        const double edge = std::min(x - fl, y - ft);
        Rgb c = scaled(base, 0.78 + 0.22 * smoothstep(0.0, 3.0, edge));
        const int column = std::clamp(int((x - 10) / 72), 0, 4), row = std::clamp(int((y - 9) / 72), 0, 4);
        const double cx = 46.5 + 72 * column, cy = 45.5 + 72 * row;
        const double d = std::hypot(x - cx, y - cy);
        if (d < radius) {
            c = hollow(x, y, cx, cy, radius, base);
            // Deep in the rim's shadow the wood turns to a dark brown.
            if (c.r < 72 && y < cy)
                c = darkBrown(c);
        } else if (d < radius + 1.2) {
            // The lip of the hollow: lit along the bottom, a thin dark crease along the top.
            const double s = (y - cy) / d;
            c = scaled(base, 0.92 + 0.18 * s);
        }
        return c;
    }, scale);
}

QPointF previewBowlCentre(int column, int row)
{
    // The game places the 15 × 15 pins at these panel positions; the picture fills the panel's
    // 96 × 96 client area from (4, 4), stretched from 100 × 101.
    constexpr int pinLeft[5] = {8, 26, 44, 63, 82};
    constexpr int pinTop[5] = {8, 26, 43, 62, 82};
    const double sx = pinLeft[column] + 7.5 - 4, sy = pinTop[row] + 7.5 - 4;
    return {sx * 100.0 / 96.0, sy * 101.0 / 96.0};
}

QImage paintPreview(int scale)
{
    // About 17 pixels across at the pitch of 19, leaving two pixels of wood between bowls.
    constexpr double radius = 8.5;
    const Rgb gold = rgbOf(0xa08818), dark = rgbOf(0x3a2406);
    return renderOpaque(QSize(100, 101), 4, [&](double x, double y) -> Rgb {
        if (x >= 99 || y >= 100)
            return {};
        if (x < 1 || x >= 98 || y < 1 || y >= 99)
            return dark;
        if (x < 2 || x >= 97 || y < 2 || y >= 98)
            return (x < 2 || y < 2) ? mix(gold, rgbOf(0xe8dc98), 0.35) : gold;
        const Rgb base = wood(x * 3.2, y * 3.2, 1.6, 101 * 3.2);
        Rgb c = scaled(base, 0.85 + 0.15 * smoothstep(0.0, 1.5, std::min(x - 2, y - 2)));
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 5; ++row) {
                const QPointF centre = previewBowlCentre(column, row);
                const double d = std::hypot(x - centre.x(), y - centre.y());
                if (d < radius)
                    c = hollow(x, y, centre.x(), centre.y(), radius, base);
            }
        return c;
    }, scale);
}
