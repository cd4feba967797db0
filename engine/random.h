// Where the layout of a puzzle gets its chance from; tests hand in their own.
#pragma once

#include <cstdint>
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
