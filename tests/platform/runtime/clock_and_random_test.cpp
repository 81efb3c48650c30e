/*
 * Checks the frame clock, the random generator, calendar instants and the wall clock, each used
 * directly without a Runtime. State builds up within a test, so each expected value depends on the
 * calls before it. The wall clock test compares with the system time and allows two seconds for
 * what passes between readings.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/runtime/wall_clock.h"

namespace bq {
namespace {

// The scaled step comes from a frame capped at 1/3 second: 1/3 times 0.5 is 1/6. A negative step
// adds no time but counts as a frame, so unscaledTime is 1 + 0.1 + 0.25 = 1.35 after four frames.
TEST(TimeTest, CapsAndScalesTheFrameButNotRealTime) {
    Time t;
    t.timeScale = 0.5f;
    t.Advance(1.0f);  // a stall
    EXPECT_FLOAT_EQ(t.deltaTime, 1.0f / 6);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 1.0f);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup, 1.0f);
    t.timeScale = 0;
    t.Advance(0.1f);
    EXPECT_EQ(t.deltaTime, 0.0f);
    t.timeScale = 1;
    t.Advance(-1.0f);
    t.Advance(0.25f);
    EXPECT_FLOAT_EQ(t.time, 1.0f / 6 + 0.25f);
    EXPECT_FLOAT_EQ(t.unscaledTime, 1.35f);
    EXPECT_EQ(t.frameCount, 4);
    t.ResetLevelTime();
    t.Advance(0.25f);
    EXPECT_FLOAT_EQ(t.timeSinceLevelLoad, 0.25f);
}

TEST(TimeTest, StaysExactOverLongRuns) {
    Time t;
    // Floats near 36000 lie 1/256 apart, so adding 1/60 to a float this many times would drift
    // past the tolerance; the sum has to be kept in double.
    for (int i = 0; i < 60 * 60 * 60 * 10; ++i) t.Advance(1.0f / 60);  // ten hours at 60 fps
    EXPECT_NEAR(t.timeAsDouble, 36000.0, 0.01);
    EXPECT_NEAR(t.time, 36000.0f, 0.01f);
}

// Integers leave out the upper end, while floats may reach it. An empty or reversed integer range
// gives its first argument, but a reversed float range still gives a value between the two.
TEST(RandomTest, RangesKeepTheirEndsAndSeedsRepeat) {
    Random random(42);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(-100, 100);
        ASSERT_GE(n, -100);
        ASSERT_LT(n, 100);
        ints.insert(n);
        const float f = random.Range(0.05f, 0.1f);
        ASSERT_GE(f, 0.05f);
        ASSERT_LE(f, 0.1f);
    }
    EXPECT_EQ(ints.size(), 200u) << "every value of [-100, 100) is drawn";
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    const float reversed = random.Range(3.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);

    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    b.Seed(8);
    a.Seed(8);
    EXPECT_EQ(a.value(), b.value());
}

TEST(DateTimeOffsetTest, CalendarFieldsRoundTripWithSevenDigitFractions) {
    const auto leap = DateTimeOffset::FromParts(2024, 2, 29, 23, 59, 58, 1'234'567, 120);
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->Year(), 2024);
    EXPECT_EQ(leap->Month(), 2);
    EXPECT_EQ(leap->Day(), 29);
    EXPECT_EQ(leap->Hour(), 23);
    EXPECT_EQ(leap->Minute(), 59);
    EXPECT_EQ(leap->Second(), 58);
    EXPECT_EQ(leap->FractionTicks(), 1'234'567);
    EXPECT_EQ(leap->Millisecond(), 123);
    EXPECT_EQ(leap->DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(leap->DayOfYear(), 60);

    // 58.1234567 + 2.5 seconds is 60.6234567, which carries through minute, hour and day from 29
    // February into 1 March.
    const DateTimeOffset later = leap->AddSeconds(2.5);
    EXPECT_EQ(later.Month(), 3);
    EXPECT_EQ(later.Day(), 1);
    EXPECT_EQ(later.Second(), 0);
    EXPECT_EQ(later.FractionTicks(), 6'234'567);
    EXPECT_DOUBLE_EQ(later.SecondsSince(*leap), 2.5);

    EXPECT_FALSE(DateTimeOffset::FromParts(2023, 2, 29));
    EXPECT_FALSE(DateTimeOffset::FromParts(2024, 13, 1));
    EXPECT_FALSE(DateTimeOffset::FromParts(2024, 1, 1, 0, 0, 0, 10'000'000));
}

TEST(DateTimeOffsetTest, ComparesInstantsAcrossOffsets) {
    const auto utc = DateTimeOffset::FromParts(2000, 1, 1, 0, 0, 0, 0, 0);
    const auto tokyo = DateTimeOffset::FromParts(2000, 1, 1, 9, 0, 0, 0, 540);
    ASSERT_TRUE(utc && tokyo);
    // 09:00 at +540 minutes is 00:00 UTC: == compares the instant, EqualsExact the offset as well.
    EXPECT_EQ(*utc, *tokyo);
    EXPECT_FALSE(utc->EqualsExact(*tokyo));
    EXPECT_TRUE(tokyo->ToOffset(0).EqualsExact(*utc));
    EXPECT_EQ(utc->ToUnixSeconds(), 946684800.0);
    EXPECT_TRUE(DateTimeOffset::FromUnixSeconds(946684800.0, 540).EqualsExact(*tokyo));
    EXPECT_LT(*utc, tokyo->AddTicks(1));

    // One hour before the epoch gives -3600; splitting that into days has to round down, or the
    // date would come out as 1 January 1970.
    const auto before = DateTimeOffset::FromParts(1969, 12, 31, 23, 0, 0);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Hour(), 23);
    EXPECT_EQ(before->Day(), 31);
    EXPECT_EQ(before->ToUnixSeconds(), -3600.0);
}

TEST(WallClockTest, FollowsTheSystemUntilSetThenMovesOnlyWhenTold) {
    WallClock clock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const DateTimeOffset system = clock.Now();
    EXPECT_EQ(system.offsetMinutes, local.tm_gmtoff / 60);
    EXPECT_NEAR(system.ToUnixSeconds(), static_cast<double>(now), 2.0);

    clock.Advance(3600);
    EXPECT_NEAR(clock.Now().SecondsSince(system), 3600.0, 2.0);

    const auto fixed = *DateTimeOffset::FromParts(2030, 6, 1, 12, 0, 0, 0, -300);
    clock.Set(fixed);
    EXPECT_TRUE(clock.Now().EqualsExact(fixed));
    // 12:00 plus 90 minutes is 13:30 at offset -300, which is 18:30 UTC.
    clock.Advance(90 * 60);
    EXPECT_EQ(clock.Now().Hour(), 13);
    EXPECT_EQ(clock.Now().Minute(), 30);
    EXPECT_EQ(clock.UtcNow().Hour(), 18);

    // After this the hour added earlier no longer counts either: Now matches the system time
    // again.
    clock.UseSystem();
    EXPECT_FALSE(clock.isSet());
    EXPECT_NEAR(clock.Now().ToUnixSeconds(), static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
}  // namespace bq
