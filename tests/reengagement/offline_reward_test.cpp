/*
 * Checks the offline reward arithmetic without a scene. A departure record, a return instant and a
 * cap go into ForReturn, and out come a claim and its triple, or nothing when no window should
 * open. A table covers the limits and odd inputs, and a separate test changes the time zone
 * between leaving and returning. ForFullWindow, which the last test covers, takes no return time
 * and gives a plain amount.
 */
#include "reengagement/offline_reward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bq {
namespace {

constexpr std::int32_t kCap = 1000000;

// The defaults earn 12000 in a full window: 60 minutes are 3600 seconds, one lift every 3 seconds
// makes 1200 lifts, and each gives 10.
OfflineEarn Record(std::int32_t muscle = 10, float interval = 3, float minutes = 60) {
    OfflineEarn record;
    record.closeTime = *DateTimeOffset::FromParts(2026, 12, 23, 12, 0, 0, 0, 60);
    record.closeObjectMuscule = muscle;
    record.closeIdleLiftTimer = interval;
    record.maxMinute = minutes;
    return record;
}

struct RewardCase {
    const char* what;
    OfflineEarn record;
    double awaySeconds;
    std::int32_t cap;
    // An empty value is not the same as 0: zero minutes give no reward at all, while a zero
    // interval gives a reward whose claim is 0.
    std::optional<std::int32_t> claim;  // none: no window
};

class OfflineRewardTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(OfflineRewardTest, ClaimForAnAbsence) {
    const RewardCase& c = GetParam();
    const auto reward =
        OfflineReward::ForReturn(c.record, c.record.closeTime.AddSeconds(c.awaySeconds), c.cap);
    ASSERT_EQ(reward.has_value(), c.claim.has_value()) << c.what;
    // The assertion above has matched both sides, so past this line the reward and the expected
    // claim both hold a value.
    if (!reward) return;
    EXPECT_EQ(reward->claimMuscle, *c.claim) << c.what;
    // Three times, held at the int32 limit rather than wrapping.
    const std::int64_t tripled =
        std::min<std::int64_t>(3LL * *c.claim, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reward->multipliedMuscle, tripled) << c.what;
}

// NaN fails every ordered comparison, so a check such as "interval <= 0" does not catch it; the
// table therefore has cases of its own for it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Part lifts count: 40 seconds are 13.33 lifts and give 133, where whole lifts would give 130. In
// the case near the int32 end the uncapped product is 2000000000 times 3600, far beyond 32 bits,
// so it has to be limited before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineRewardTest,
    ::testing::Values(RewardCase{"two hours count the 60 minutes only", Record(), 7200, kCap, 12000},
                      RewardCase{"thirty minutes", Record(), 1800, kCap, 6000},
                      RewardCase{"forty seconds is enough", Record(), 40, kCap, 133},
                      RewardCase{"39 seconds is too short", Record(), 39, kCap, std::nullopt},
                      RewardCase{"a clock moved back", Record(), -3600, kCap, std::nullopt},
                      RewardCase{"no Offline Income minutes", Record(10, 3, 0), 7200, kCap, std::nullopt},
                      RewardCase{"the remote cap", Record(1000, 1, 60), 7200, kCap, kCap},
                      RewardCase{"a cap near the int32 end, tripled", Record(2000000000, 1, 60), 7200,
                                 std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::max()},
                      RewardCase{"a zero interval earns nothing", Record(10, 0, 60), 7200, kCap, 0},
                      RewardCase{"a NaN interval earns nothing", Record(10, kNaN, 60), 7200, kCap, 0},
                      RewardCase{"NaN minutes count none", Record(10, 3, kNaN), 7200, kCap, std::nullopt},
                      RewardCase{"no muscle per lift", Record(0, 3, 60), 7200, kCap, 0},
                      RewardCase{"a negative gain earns nothing", Record(-10, 3, 60), 7200, kCap, 0},
                      RewardCase{"a negative cap gives nothing", Record(), 7200, -5, 0}));

// Elapsed time is measured between instants: leaving at 12:00 in Berlin and coming back two
// hours later in New York (or after a daylight-saving jump) is two hours.
TEST(OfflineRewardZones, AnOffsetChangeBetweenLeavingAndReturningChangesNothing) {
    // The 240 minutes keep the two hours below the window's limit, so the full 7200 / 3 * 10 =
    // 24000 shows.
    const OfflineEarn record = Record(10, 3, 240);
    const DateTimeOffset back = record.closeTime.AddSeconds(7200).ToOffset(-5 * 60);
    EXPECT_EQ(back.Hour(), 8);  // the local reading went back four hours
    const auto reward = OfflineReward::ForReturn(record, back, kCap);
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->claimMuscle, 24000);
}

TEST(OfflineRewardFullWindow, TheRemindersQuoteAFullWindowCapped) {
    EXPECT_EQ(OfflineReward::ForFullWindow(Record(), kCap), 12000);
    // Uncapped this would be 100000 * 3600 = 360000000.
    EXPECT_EQ(OfflineReward::ForFullWindow(Record(100000, 1, 60), kCap), kCap);
    EXPECT_EQ(OfflineReward::ForFullWindow(Record(10, 0, 60), kCap), 0);
}

}  // namespace
}  // namespace bq
