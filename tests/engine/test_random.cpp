// The game's reduction of a random number to a range: the same numbers on every standard library.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/random.h"

namespace {

struct Drawn {
    std::uint64_t seed;
    int range;
    std::vector<int> values;
};

template <class Generator>
void expectDraws(const std::vector<Drawn>& table)
{
    for (const Drawn& row : table) {
        Generator generator(static_cast<typename Generator::result_type>(row.seed));
        std::vector<int> got;
        for (std::size_t i = 0; i < row.values.size(); ++i)
            got.push_back(uniformBelow(generator, row.range));
        EXPECT_EQ(got, row.values) << "seed " << row.seed << ", range " << row.range;
    }
}

} // namespace

// Catches a reduction that depends on the standard library or was mistyped: the numbers were
// drawn through std::uniform_int_distribution under libstdc++, which the desktop game used, and
// must come out the same under libc++ in the browser. 1431655766 makes the 32-bit draw reject a
// third of its numbers, so a wrong threshold shows.
TEST(UniformBelow, FixedNumbersOnEveryLibrary)
{
    expectDraws<std::mt19937_64>({
        {1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, 5, {0, 0, 2, 0, 1, 4, 2, 0}},
        {1, 1000, {133, 136, 451, 21, 350, 911, 470, 74}},
        {1, 2147483647, {287497903, 292931879, 968976627, 45149186, 753547961, 1957126504, 1010932506, 159826556}},
        {7, 3, {2, 2, 0, 2, 0, 0, 2, 2}},
        {7, 6, {4, 5, 0, 5, 0, 0, 4, 5}},
        {42, 5, {3, 3, 3, 0, 4, 0, 2, 1}},
        {0x9E3779B97F4A7C15u, 1000, {984, 711, 581, 476, 8, 892, 901, 384}},
    });
    expectDraws<std::mt19937>({
        {1, 5, {2, 4, 3, 4, 0, 0, 1, 4}},
        {2, 1000, {435, 185, 25, 931, 549, 947, 435, 484}},
        {1, 1431655766, {597031948, 1031256708, 163754, 183430104, 432836163, 210103919, 132197082, 266660505}},
        {3, 1431655766, {788552995, 101253682, 1013823912, 1202517889, 416475453, 731329280, 1278392660, 625722246}},
    });
}

// Catches a draw that differs from what libstdc++ gives, in value or in how many numbers it takes
// from the generator (the generators must stay in step), over many draws of many seeds and ranges.
TEST(UniformBelow, SameAsLibstdcxxDistribution)
{
#if defined(__GLIBCXX__)
    auto compare = [](auto generator) {
        auto ours = generator;
        auto theirs = generator;
        for (int range : {1, 2, 3, 5, 7, 25, 1000, 65537, 1431655766, 2147483647}) {
            for (int i = 0; i < 2000; ++i) {
                const int expected = std::uniform_int_distribution<int>(0, range - 1)(theirs);
                ASSERT_EQ(uniformBelow(ours, range), expected) << "range " << range << ", draw " << i;
            }
            ASSERT_EQ(ours, theirs) << "range " << range;
        }
    };
    for (std::uint64_t seed : {1u, 2u, 7u, 42u, 20261216u}) {
        compare(std::mt19937_64(seed));
        compare(std::mt19937(static_cast<std::uint32_t>(seed)));
    }
#else
    GTEST_SKIP() << "the game's numbers were recorded from libstdc++, which this build does not use";
#endif
}
