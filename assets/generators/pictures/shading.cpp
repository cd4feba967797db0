// Colour ramps, seeded value noise and supersampled rendering for the picture painters.
#include "shading.h"

#include <vector>

// Interpolates colour ramps, builds repeatable noise from an integer hash and turns shader
// callbacks into images. fractalNoise sums octaves of valueNoise, which blends the hashNoise
// values of four lattice points; nothing is kept between calls. The three renderers take an n × n
// grid of shader samples per pixel and differ in what becomes of coverage: blended over black,
// stored as alpha, or not used. They need n of at least 1 to have samples to average.
Rgb ramp(std::initializer_list<Rgb> stops, double t)
{
    const std::vector<Rgb> s(stops);
    if (s.size() == 1)
        return s.front();
    const double p = clamp01(t) * double(s.size() - 1);
    // The cap lets t = 1 use the last pair with fraction 1 instead of reading past the end. With
    // three stops, t = 0.75 gives p = 1.5 and i = 1, halfway between the second and third.
    const int i = std::min(int(p), int(s.size()) - 2);
    return mix(s[size_t(i)], s[size_t(i) + 1], p - i);
}

double hashNoise(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates hash predictably too.
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return double(h & 0xffffff) / double(0xffffff);
}

double valueNoise(double x, double y, std::uint32_t seed)
{
    // Floor, not truncation, keeps tx and ty in 0..1 for negative positions: x = -0.25 gives cell
    // -1 and tx = 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = x - fx, ty = y - fy;
    // The smoothed weights have zero slope at the lattice points, which hides creases between
    // cells.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0, weight = 0, amplitude = 1, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave keeps the layers from repeating one lattice at other sizes.
        sum += amplitude * valueNoise(x * frequency, y * frequency, seed + std::uint32_t(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result in 0..1; at
    // least one octave is needed.
    return sum / weight;
}

QRgb notBlack(QRgb c)
{
    // The mask leaves alpha out of the test.
    if ((c & 0xffffff) != 0)
        return c;
    return qRgb(1, 1, 1);
}

QImage renderOnBlack(QSize size, int n, double threshold,
                     const std::function<Coverage(double, double)>& shader)
{
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            Rgb sum;
            double alpha = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Coverage c = shader(x + (i + 0.5) / n, y + (j + 0.5) / n);
                    sum = added(sum, scaled(c.colour, c.alpha));
                    alpha += c.alpha;
                }
            alpha /= n * n;
            // Coverage equal to the threshold is still drawn. The threshold must be above 0, or
            // uncovered pixels would reach notBlack and turn grey.
            if (alpha < threshold) {
                out.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            // Premultiplied sum over n² samples is the colour blended over black.
            out.setPixel(x, y, notBlack(toQRgb(scaled(sum, 1.0 / (n * n)))));
        }
    return out;
}

QImage renderWithAlpha(QSize size, int scale, int n, const std::function<Coverage(double, double)>& shader)
{
    QImage out(size * scale, QImage::Format_ARGB32);
    const double s = scale;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            Rgb sum;
            double alpha = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Coverage c = shader((x + (i + 0.5) / n) / s, (y + (j + 0.5) / n) / s);
                    sum = added(sum, scaled(c.colour, c.alpha));
                    alpha += c.alpha;
                }
            // This also guards the division by alpha below.
            if (alpha <= 0) {
                out.setPixel(x, y, 0);
                continue;
            }
            // Straight alpha: the colour is the covered samples' average, not darkened by the gaps.
            const QRgb colour = toQRgb(scaled(sum, 1.0 / alpha));
            // Here alpha is still a sum: three of four samples fully covered give 191.
            const int a = int(std::lround(255.0 * alpha / (n * n)));
            out.setPixel(x, y, qRgba(qRed(colour), qGreen(colour), qBlue(colour), a));
        }
    return out;
}

QImage renderOpaque(QSize size, int n, const std::function<Rgb(double, double)>& shader, int scale)
{
    QImage out(size * scale, QImage::Format_RGB32);
    const double s = scale;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            Rgb sum;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    sum = added(sum, shader((x + (i + 0.5) / n) / s, (y + (j + 0.5) / n) / s));
            out.setPixel(x, y, toQRgb(scaled(sum, 1.0 / (n * n))));
        }
    return out;
}
