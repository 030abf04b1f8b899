/*
 * Checks intmath::clamp and intmath::truncated at their edges.
 */
#include "app/int_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

TEST(IntMath, ClampTestsTheLowBoundFirst) {
    EXPECT_EQ(intmath::clamp(-3, 0, 299), 0);
    EXPECT_EQ(intmath::clamp(400, 0, 299), 299);
    EXPECT_EQ(intmath::clamp(7, 0, 299), 7);
    // The low bound is tested first, so with crossed bounds the result is the low bound, 10.
    EXPECT_EQ(intmath::clamp(5, 10, 0), 10);  // bounds crossed: the low one wins
}

TEST(IntMath, TruncatedGoesTowardZeroAndStaysInTheIntRange) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},        {-2.9, -2},       {0.0, 0},
        {1e300, INT_MAX}, {-1e300, INT_MIN}, {kInf, INT_MAX},
        {-kInf, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Out-of-range and infinite values saturate at INT_MAX or INT_MIN, and NaN gives 0.
    for (const auto& c : cases) EXPECT_EQ(intmath::truncated(c.value), c.expected) << c.value;
}
