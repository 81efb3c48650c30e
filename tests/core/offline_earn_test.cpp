/*
 * Saves a record with a local time to one-line JSON, checks the exact text and reads it back.
 */
#include "core/offline_earn.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

TEST(OfflineEarn, CompactRecordWithLocalCloseTime) {
    OfflineEarn earn;
    // The last two arguments are the fraction of a second and the offset in minutes: .1234567 and
    // +01:00 in the text.
    earn.closeTime = *DateTimeOffset::FromParts(2026, 12, 23, 14, 0, 0, 1234567, 60);
    earn.maxMinute = 120.0f;
    earn.closeObjectMuscule = 5;
    earn.closeIdleLiftTimer = 2.7f;
    const std::string text = ToJson(earn);
    EXPECT_EQ(text, R"({"closeTime":"2026-12-23T14:00:00.1234567+01:00","maxMinute":120.0,)"
                    R"("closeObjectMuscule":5,"closeIdleLiftTimer":2.7})");
    const JsonResult<OfflineEarn> back = FromJson<OfflineEarn>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, earn);
    EXPECT_TRUE(back->closeTime.EqualsExact(earn.closeTime));
}

}  // namespace
}  // namespace bq
