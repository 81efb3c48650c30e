/*
 * Checks that SaturatingAdd and SaturatingSub clamp at the limits of the 32-bit range and stay
 * exact inside it, with one table of operand pairs serving both.
 */
#include "util/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace bq {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Case {
    std::int32_t a;
    std::int32_t b;
    std::int32_t sum;
    std::int32_t difference;
};

TEST(SaturatingTest, StopsAtTheLimitsAndIsExactInside) {
    // The last difference, -1 - kMax, is exactly kMin, so it is reached without clamping.
    const Case cases[] = {
        {2, 3, 5, -1},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 1, 1, kMax, kMax - 2},
        {kMax, kMax, kMax, 0},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {0, kMin, kMin, kMax},  // -kMin does not fit: the difference stops at the top
        {-1, kMax, kMax - 1, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // Evaluated while compiling, so this also requires the function to stay constexpr and to work
    // for 64 bits.
    static_assert(SaturatingAdd<std::int64_t>(std::numeric_limits<std::int64_t>::max(), 1) ==
                  std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace bq
