/*
 * Checks the random numbers against exact values, which works because a newly made generator
 * starts from a fixed state. Most tests use local generators and so don't affect each other; the
 * last reseeds the one the whole program shares.
 */
#include "Random.h"

#include "QueryDraw.h"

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
    // A negative low bound counts as 0, so -5 to 3 is drawn as 0 to 3 and gives 41 mod 4 = 1.
    // Likewise -4 to 0 below becomes equal bounds.
    RandomGenerator negative;
    EXPECT_EQ(negative.Between(-5, 3), 41 % 4);

    RandomGenerator equal;
    const std::uint32_t before = equal.State();
    EXPECT_EQ(equal.Between(1, 1), 1);
    EXPECT_EQ(equal.Between(-4, 0), 0);
    EXPECT_EQ(equal.State(), before) << "equal bounds draw nothing";

    RandomGenerator g2;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = g2.Between(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
    }
}

TEST(Random, TheBiasedDrawFromTheStartingStateGives93In400Numbers) {
    RandomGenerator g;
    EXPECT_EQ(namescore::DrawBiasedScore(g), 93);
    RandomGenerator counted;
    // Equal states after 400 plain draws show how many numbers the score consumed.
    for (int i = 0; i < 400; ++i) {
        counted.Next();
    }
    EXPECT_EQ(g.State(), counted.State()) << "two loops of 100 iterations, two numbers each";
}

TEST(Random, SeedingFromTheClockDiffersEvenWithinOneMillisecond) {
    std::set<std::uint32_t> states;
    for (int i = 0; i < 50; ++i) {
        platform::SeedRandomFromClock();
        states.insert(platform::ProgramGenerator().State());
    }
    EXPECT_EQ(states.size(), 50u);
}

} // namespace
