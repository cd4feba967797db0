// The recipes of the game's five sounds: a refused move buzzes, a move rolls, points thud,
// a solved puzzle cheers and a lost round hisses.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

namespace {

// Tuned by ear and by measurement against the intended levels:
constexpr double kSquash = 0.35;          // INVALID: how far the buzz is pushed towards its extremes
constexpr double kDrive = 1.33;           // INVALID: a quarter of the buzz sits at the limits
constexpr double kTail = 2.64;            // INVALID: the tail starts at -10 dBFS
constexpr double kInvalidHiss = 1.2;      // INVALID: lead-in hiss, in steps of the 8-bit scale
constexpr double kMoveHiss = 1.8;         // MOVE: a slightly louder lead-in
constexpr double kPointsDrive = 1.02;     // POINTS: one sample in nine at the limits
constexpr double kVictoryLow = 2400;      // VICTORY: upper edge of the noise, in Hz
constexpr double kLooseHigh = 6000;       // LOOSEGAME: upper edge of the hiss, in Hz
constexpr double kLooseHissShare = 0.22;  // LOOSEGAME: share of the hiss in the noise power
constexpr double kTwoPi = 2 * std::numbers::pi;

// The resting line of the quiet lead-ins sits a little below the zero line, at 125 to 126,
// with the faint hiss of an open microphone on it.
constexpr double kRest = -2.5 / 128.0;

double restHiss(Noise& noise, double lsb)
{
    return kRest + noise.gauss() * lsb / 128.0;
}

// A harsh clipped buzz repeating 270 times a second, with a bright edge near 7.5 kHz and a
// nasal band between 1.3 and 1.6 kHz.
Signal makeInvalid(int count)
{
    Noise noise(0x1a7a11d);
    // A whole number of samples per period keeps every repeat identical: 82 samples, 268.9 Hz.
    constexpr int period = 82;
    const double buzzStart = 0.08, buzzEnd = 0.50;
    struct Partial {
        int harmonic;
        double level;
    };
    const Partial partials[] = {{1, 0.8},   {2, 0.3},   {3, 0.35},  {5, 0.7},  {6, 0.6},
                                {9, 0.3},   {13, 0.4},  {17, 0.5},  {20, 0.7}, {23, 0.7},
                                {27, 1.1},  {28, 1.5},  {29, 1.0},  {33, 0.7}, {37, 0.6}};
    const int partialCount = int(std::size(partials));

    // One period, clean and squashed. Spread starting phases keep the sum from piling up into
    // a few tall spikes; squashing towards the extremes gives a buzz that spends most of its time
    // near full level, so driving it past the limits flattens about a quarter of every period.
    Signal clean(period), squashed(period);
    for (int i = 0; i < period; ++i) {
        const double phase = kTwoPi * i / period;
        for (int k = 0; k < partialCount; ++k)
            clean[i] += partials[k].level
                * std::sin(partials[k].harmonic * phase + std::numbers::pi * k * k / partialCount);
    }
    double peak = 0;
    for (double v : clean)
        peak = std::max(peak, std::abs(v));
    for (int i = 0; i < period; ++i) {
        clean[i] /= peak;
        squashed[i] = std::copysign(std::pow(std::abs(clean[i]), kSquash), clean[i]);
    }
    const auto removeOffset = [](Signal& wave) {
        double mean = 0;
        for (double v : wave)
            mean += v / double(wave.size());
        for (double& v : wave)
            v -= mean;
    };
    removeOffset(clean);
    removeOffset(squashed);

    Signal out(count);
    for (int i = 0; i < count; ++i) {
        const double t = seconds(i);
        if (t < buzzStart) {
            out[i] = restHiss(noise, kInvalidHiss);
        } else if (t < buzzEnd) {
            const double attack = std::min(1.0, (t - buzzStart) / 0.004);
            out[i] = kRest + attack * kDrive * squashed[i % period];
        } else {
            const double db = -10.0 - 11.5 * (t - buzzEnd) / (seconds(count) - buzzEnd);
            out[i] = kRest + dbToGain(db) * kTail * clean[i % period];
        }
    }
    return out;
}

// Noise through a chain of filters, scaled to a level of 0 dBFS over its whole length, so that
// a level curve says directly how loud the sound is.
Signal shapedNoise(int count, std::uint64_t seed, std::vector<Biquad> filters)
{
    Noise noise(seed);
    Signal out(count);
    double power = 0;
    for (int i = 0; i < count; ++i) {
        double x = noise.gauss();
        for (Biquad& f : filters)
            x = f.step(x);
        out[i] = x;
        power += x * x;
    }
    const double scale = 1.0 / std::sqrt(power / count);
    for (double& x : out)
        x *= scale;
    return out;
}

// Shaped noise under a level curve, peaks rounded off just below full scale, on the resting line
// and with a quiet lead-in of `leadIn` seconds.
Signal noiseSound(const Signal& noise, const Signal& level, double leadIn, double hiss, std::uint64_t seed)
{
    Noise rest(seed);
    Signal out(noise.size());
    for (size_t i = 0; i < noise.size(); ++i)
        out[i] = seconds(int(i)) < leadIn ? restHiss(rest, hiss) : kRest + softLimit(level[i] * noise[i], 0.97);
    return out;
}

// A ball rolling into its next hollow: two swells of band-limited noise, the second weaker.
Signal makeMove(int count)
{
    const Signal noise = shapedNoise(count, 0x30e, {Biquad::lowPass(4200, 0.7), Biquad::highPass(400, 0.7)});
    const Signal level = levelCurve(count, {{0.0, -60}, {0.07, -60}, {0.075, -30}, {0.13, -5.8},
                                            {0.15, -5.8}, {0.21, -28}, {0.24, -21}, {0.29, -11.5},
                                            {0.35, -26}, {0.50, -26}});
    return noiseSound(noise, level, 0.07, kMoveHiss, 0x30f);
}

// Points counted: a deep tone sliding from 200 Hz down to 150 Hz, driven into the limits, then
// a softer low tail.
Signal makePoints(int count)
{
    Signal out(count);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = seconds(i);
        double f, gain;
        if (t < 0.22) {
            f = 200.0 - 50.0 * t / 0.22;
            gain = kPointsDrive;
        } else {
            const double u = (t - 0.22) / (seconds(count) - 0.22);
            f = 150.0 - 45.0 * u;
            gain = dbToGain(-9.0 - 12.0 * u);
        }
        phase += kTwoPi * f / kSampleRate;
        const double wave = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        out[i] = gain * wave;
    }
    return out;
}

// Cheering for a solved puzzle: three phrases of noisy swells about 0.22 s apart.
Signal makeVictory(int count)
{
    const Signal noise = shapedNoise(count, 0x71c7, {Biquad::lowPass(kVictoryLow, 0.6), Biquad::highPass(250, 0.7)});
    const Signal level = levelCurve(count, {{0.0, -60},   {0.04, -60},  {0.045, -28}, {0.14, -2.5},
                                            {0.245, -11}, {0.35, -2.5}, {0.45, -11},  {0.55, -2.5},
                                            {0.67, -11},  {0.79, -2.5}, {1.12, -20},  {1.22, -3.0},
                                            {1.345, -10}, {1.47, -3.0}, {1.63, -4.0}, {1.82, -20},
                                            {1.95, -0.5}, {2.43, -26.5}});
    return noiseSound(noise, level, 0.04, 0.8, 0x71c8);
}

// A lost round: a held noisy sound, strongest between 250 and 1500 Hz, fading at the end.
Signal makeLooseGame(int count)
{
    const Signal body = shapedNoise(count, 0x105e, {Biquad::bandPass(620, 0.6)});
    const Signal hiss = shapedNoise(count, 0x105f, {Biquad::highPass(1500, 0.6), Biquad::lowPass(kLooseHigh, 0.6)});
    Signal noise(count);
    for (int i = 0; i < count; ++i)
        noise[i] = body[i] * std::sqrt(1 - kLooseHissShare) + hiss[i] * std::sqrt(kLooseHissShare);
    const Signal level = levelCurve(count, {{0.0, -60}, {0.06, -60}, {0.065, -20}, {0.10, -11},
                                            {0.40, -12.5}, {0.78, -11.5}, {1.071, -26.5}});
    return noiseSound(noise, level, 0.06, 0.8, 0x1060);
}

} // namespace

const std::vector<SoundRecipe>& soundRecipes()
{
    static const std::vector<SoundRecipe> recipes = {
        {"INVALID", 16550, makeInvalid},
        {"LOOSEGAME", 23613, makeLooseGame},
        {"MOVE", 11033, makeMove},
        {"POINTS", 11160, makePoints},
        {"VICTORY", 53591, makeVictory},
    };
    return recipes;
}

const SoundRecipe* findSoundRecipe(std::string_view name)
{
    for (const SoundRecipe& recipe : soundRecipes())
        if (name == recipe.name)
            return &recipe;
    return nullptr;
}

std::vector<std::uint8_t> synthesize(const SoundRecipe& recipe)
{
    return toUnsigned8(recipe.make(recipe.samples));
}

} // namespace soundsynth
