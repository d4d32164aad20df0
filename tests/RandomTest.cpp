/*
 * Checks the generator against fixed numbers from its starting state, the way its ranged draw
 * treats the bounds, and that seeding from the clock gives a new state on each call.
 */
#include "Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using platform::RandomGenerator;

TEST(Random, FirstNumbersFromTheStartingState) {
    RandomGenerator g;
    const std::int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (const std::int32_t e : expected) {
        EXPECT_EQ(g.Next(), e);
    }
}

TEST(Random, RangeRules) {
    RandomGenerator g;
    // low + number mod (high - low + 1): the first number is 41.
    EXPECT_EQ(g.Between(70, 100), 70 + 41 % 31);
    RandomGenerator reversed;
    EXPECT_EQ(reversed.Between(100, 70), 70 + 41 % 31);
    RandomGenerator negative;
    // A low bound under zero counts as 0, so the range is 0 to 3 and the result 0 + 41 % 4 = 1.
    EXPECT_EQ(negative.Between(-5, 3), 41 % 4);

    RandomGenerator equal;
    const std::uint32_t before = equal.State();
    EXPECT_EQ(equal.Between(1, 1), 1);
    // -4 is raised to 0 first, which makes the bounds equal, so this too returns without a draw.
    EXPECT_EQ(equal.Between(-4, 0), 0);
    EXPECT_EQ(equal.State(), before) << "equal bounds draw nothing";

    RandomGenerator g2;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = g2.Between(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
    }
}

TEST(Random, TheBiasedDrawFromTheStartingStateGives93) {
    // Two loops of a hundred iterations, each drawing a branch number and then a score.
    RandomGenerator g;
    std::int32_t score = 0;
    for (int i = 0; i < 100; ++i) {
        // No score from this loop is kept; its draws matter because they advance the state.
        score = g.Between(1, 10) == 1 ? g.Between(96, 100) : g.Between(70, 95);
    }
    for (int i = 0; i < 100; ++i) {
        score = g.Between(1, 10) == 2 ? g.Between(70, 75) : g.Between(76, 95);
    }
    EXPECT_EQ(score, 93);
}

TEST(Random, SeedingFromTheClockDiffersEvenWithinOneMillisecond) {
    std::set<std::uint32_t> states;
    for (int i = 0; i < 50; ++i) {
        platform::SeedRandomFromClock();
        states.insert(platform::ProgramGenerator().State());
    }
    // A set drops duplicates, so 50 entries mean no state came up twice.
    EXPECT_EQ(states.size(), 50u);
}

} // namespace
