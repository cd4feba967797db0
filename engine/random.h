// Where the layout of a puzzle gets its chance from; tests hand in their own.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <random>

// A uniformly distributed integer in 0..range-1 (range at least 1) from a generator of exactly 32
// or 64 random bits. Each standard library reduces differently in its own distributions, so the
// reduction is written out here: one seed lays out the same puzzles on every library. It is
// Lemire's nearly divisionless method, the one libstdc++ uses, so the numbers are those the game
// drew through std::uniform_int_distribution when built with g++.
template <class Generator>
int uniformBelow(Generator& generator, int range);

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer in 0..range-1.
    virtual int random(int range) = 0;
    // Seed again from the clock.
    virtual void randomize() = 0;
};

// The program's own generator: seeded from the clock, or from a fixed seed for tests and tools.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(std::uint64_t seed);
    int random(int range) override;
    void randomize() override;

private:
    std::mt19937_64 engine_;
    bool fixed_ = false;
};

// Draws from a preset list first, then from a seeded generator: tests, tools and benchmarks lay
// out the puzzles they want with it.
class PresetRandom : public RandomSource {
public:
    explicit PresetRandom(std::uint64_t seed = 1) : rest_(seed) {}
    std::deque<int> values;
    int random(int range) override;
    void randomize() override {}

private:
    ClockRandom rest_;
};

namespace randomdetail {

// The 128-bit product of two 64-bit numbers, as high and low half, without a 128-bit type.
inline void multiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low)
{
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    low = (middle << 32) | (lowLow & 0xFFFFFFFFu);
    high = aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
}

} // namespace randomdetail

template <class Generator>
int uniformBelow(Generator& generator, int range)
{
    static_assert(Generator::min() == 0, "the generator must start at 0");
    const auto bound = static_cast<std::uint32_t>(range);
    if constexpr (Generator::max() == std::numeric_limits<std::uint64_t>::max()) {
        // A 64-bit draw times the range: the high half is the result, the low half tells whether
        // the draw fell into the few that would favour some results and must be drawn again.
        std::uint64_t high = 0, low = 0;
        randomdetail::multiplyWide(static_cast<std::uint64_t>(generator()), bound, high, low);
        if (low < bound) {
            const std::uint64_t threshold = (0 - static_cast<std::uint64_t>(bound)) % bound;
            while (low < threshold)
                randomdetail::multiplyWide(static_cast<std::uint64_t>(generator()), bound, high, low);
        }
        return static_cast<int>(high);
    } else {
        static_assert(Generator::max() == std::numeric_limits<std::uint32_t>::max(),
                      "the generator must give 32 or 64 random bits");
        std::uint64_t product = static_cast<std::uint64_t>(generator()) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(generator()) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(product >> 32);
    }
}
