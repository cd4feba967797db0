// Where the layout of a puzzle gets its chance from; tests hand in their own.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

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
