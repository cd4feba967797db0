// Building blocks of the sound synthesizer: seeded noise, filters, level curves and the 8-bit
// samples. No toolkit: the desktop's generator writes the WAV files from them and the web edition
// makes its sounds from them in the page.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace soundsynth {

constexpr int kSampleRate = 22050;

using Signal = std::vector<double>;

// A small generator of its own so that the same seed gives the same bytes with every library.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    // Uniform in [0, 1).
    double uniform();
    // Roughly Gaussian with unit variance, bounded to about +-4.2.
    double gauss();

private:
    std::uint64_t state_;
};

// A second-order filter section; the designs follow the usual audio-equalizer formulas.
class Biquad {
public:
    static Biquad lowPass(double hz, double q);
    static Biquad highPass(double hz, double q);
    static Biquad bandPass(double hz, double q);
    double step(double x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A level curve through (seconds, dBFS) points, straight in decibels between them; the result is
// the linear gain for every sample of a sound `count` samples long.
Signal levelCurve(int count, const std::vector<std::pair<double, double>>& points);

double dbToGain(double db);
double seconds(int sample);

// Peaks are rounded off smoothly below `ceiling`, so loud noise does not crackle at the limits.
double softLimit(double x, double ceiling);

// Samples between -1 and +1 (values beyond are clipped) to 8-bit unsigned, 128 being silence.
std::vector<std::uint8_t> toUnsigned8(const Signal& samples);

} // namespace soundsynth
