// Small colour, noise and sampling helpers shared by the picture painters.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(unsigned hex)
{
    return {double((hex >> 16) & 0xff), double((hex >> 8) & 0xff), double(hex & 0xff)};
}

inline Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb scaled(const Rgb& a, double f)
{
    return {a.r * f, a.g * f, a.b * f};
}

inline Rgb added(const Rgb& a, const Rgb& b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

inline double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

inline double smoothstep(double edge0, double edge1, double x)
{
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

inline QRgb toQRgb(const Rgb& c)
{
    auto q = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(q(c.r), q(c.g), q(c.b));
}

// A colour ramp through evenly spaced stops, t from 0 to 1.
Rgb ramp(std::initializer_list<Rgb> stops, double t);

// Deterministic value noise: the same arguments give the same value on every run, 0 to 1.
double hashNoise(int x, int y, std::uint32_t seed);
double valueNoise(double x, double y, std::uint32_t seed);
// Several octaves of value noise, 0 to 1.
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

// A coloured drawing over a background colour: colour and how much of the pixel it covers.
struct Coverage {
    Rgb colour;
    double alpha = 0;
};

// Renders a shader over `size` with n × n samples per pixel. The shader gets the sample's
// position in pixel coordinates (pixel x covers x to x + 1) and returns colour and coverage.
// Pixels the drawing covers less than `threshold` become exact black; the others are blended
// over black and never come out as exact black, so the transparent black key never cuts a hole
// into the drawing.
QImage renderOnBlack(QSize size, int n, double threshold,
                     const std::function<Coverage(double, double)>& shader);

// The same drawing at `scale` times the resolution of `size`, for the set of pictures at twice
// the resolution: the shader still gets positions in the picture's own pixels, and the coverage
// becomes the alpha channel, so the edges blend smoothly into whatever lies beneath.
QImage renderWithAlpha(QSize size, int scale, int n, const std::function<Coverage(double, double)>& shader);

// Renders an opaque shader with n × n samples per pixel, at `scale` times the resolution of
// `size`; the shader gets positions in the picture's own pixels either way.
QImage renderOpaque(QSize size, int n, const std::function<Rgb(double, double)>& shader, int scale = 1);

// Exact black turned into the darkest grey, for pixels that belong to a drawing on a black key.
QRgb notBlack(QRgb c);
