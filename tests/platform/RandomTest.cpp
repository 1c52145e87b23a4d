/*
 * Checks that a seed fixes the sequence, that integer ranges exclude their maximum, and that float
 * ranges stay within and nearly reach both ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        differs |= x != c.Range(0, 10);
    }
    EXPECT_TRUE(differs);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(a.Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1})) << "max is exclusive";
    EXPECT_EQ(a.Range(5, 5), 5);

    // Starts the extremes at the opposite ends, so the first draw replaces both or equals them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float f = a.Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
