// Building blocks of the sound synthesizer.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

// Supplies the stages that turn seeded noise into 8-bit sound: random draws pass through filter
// sections one sample at a time, a decibel curve becomes a gain per sample, and the limited
// product is rounded to bytes. The generator and the filters carry state from call to call, so the
// same bytes come out only if the calls keep their number and order.
double Noise::uniform()
{
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 53 bits fill a double's precision exactly; dividing by 2^53 keeps the result below
    // 1.
    return double((state_ * 0x2545f4914f6cdd1dull) >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::gauss()
{
    // Six uniforms summed: plain arithmetic, so no library's log or cos can change a byte.
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += uniform();
    // Six uniforms have mean 3 and variance 6/12, so the root of two brings the variance to 1 and
    // the bound to 3 * 1.414 = 4.24.
    return (sum - 3.0) * std::numbers::sqrt2;
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0)
{
}

Biquad Biquad::lowPass(double hz, double q)
{
    const double w = 2 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double hz, double q)
{
    const double w = 2 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double hz, double q)
{
    // Unit gain at the centre frequency.
    const double w = 2 * std::numbers::pi * hz / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::step(double x)
{
    // Needs the samples in sequence, as each result feeds the next two; a second signal needs a
    // fresh filter.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

double seconds(int sample)
{
    return double(sample) / kSampleRate;
}

Signal levelCurve(int count, const std::vector<std::pair<double, double>>& points)
{
    Signal gain(count, 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = seconds(i);
        double db = points.front().second;
        if (t >= points.back().first) {
            db = points.back().second;
        } else {
            for (size_t k = 1; k < points.size(); ++k) {
                if (t < points[k].first) {
                    const auto [t0, d0] = points[k - 1];
                    const auto [t1, d1] = points[k];
                    // Points must be in ascending time. Between (0.07, -60) and (0.075, -30), t =
                    // 0.0725 gives -45 dB. Before the first point its level holds.
                    db = t <= t0 ? d0 : d0 + (d1 - d0) * (t - t0) / (t1 - t0);
                    break;
                }
            }
        }
        gain[i] = dbToGain(db);
    }
    return gain;
}

double softLimit(double x, double ceiling)
{
    return ceiling * std::tanh(x / ceiling);
}

std::vector<std::uint8_t> toUnsigned8(const Signal& samples)
{
    std::vector<std::uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Adding 0.5 before the floor rounds to nearest: 0 gives 128, while +1 gives 256 and is
        // clamped to 255 before the cast, which is undefined for values out of range.
        const double v = std::floor(128.0 + samples[i] * 128.0 + 0.5);
        out[i] = std::uint8_t(std::clamp(v, 0.0, 255.0));
    }
    return out;
}

} // namespace soundsynth
