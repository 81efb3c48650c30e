/*
 * Checks how date-times with an offset are written as ISO 8601 text and read back. The main table
 * runs both ways: each value is formatted, compared with its text, then parsed again and compared
 * with the value. Fractions count ten-millionths of a second and offsets count minutes. The other
 * tests cover text the formatter does not produce, both accepted and refused.
 */
#include "platform/text/date_time_text.h"

#include <gtest/gtest.h>

namespace bq {
namespace {

// Dereferences the result without a check, so the parts have to form a valid date and time.
DateTimeOffset At(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction, int offset) {
    return *DateTimeOffset::FromParts(y, mo, d, h, mi, s, fraction, offset);
}

TEST(DateTimeText, IsoTextWithTheFractionTrimmedAndTheOffset) {
    struct Case {
        DateTimeOffset value;
        const char* text;
    };
    // Trailing zeros of the fraction are dropped, so 5000000 becomes .5, while leading ones stay,
    // so 1 becomes .0000001. An offset of -330 minutes is written as -05:30.
    const Case cases[] = {
        {At(2026, 12, 23, 14, 0, 0, 1234567, 60), "2026-12-23T14:00:00.1234567+01:00"},
        {At(2026, 12, 23, 14, 0, 0, 0, 60), "2026-12-23T14:00:00+01:00"},
        {At(2026, 12, 23, 14, 0, 0, 5000000, 60), "2026-12-23T14:00:00.5+01:00"},
        {At(2026, 12, 23, 14, 0, 0, 1, 60), "2026-12-23T14:00:00.0000001+01:00"},
        {At(2024, 2, 29, 23, 59, 59, 9999999, -330), "2024-02-29T23:59:59.9999999-05:30"},
        {At(1, 1, 1, 0, 0, 0, 0, 0), "0001-01-01T00:00:00+00:00"},
        {At(9999, 12, 31, 23, 59, 59, 0, 14 * 60), "9999-12-31T23:59:59+14:00"},
        {At(1970, 1, 1, 0, 0, 0, 0, 0), "1970-01-01T00:00:00+00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIso8601(c.value), c.text);
        const std::optional<DateTimeOffset> parsed = ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_TRUE(parsed->EqualsExact(c.value)) << c.text;
    }
    EXPECT_EQ(FormatIso8601(DateTimeOffset{}), "0001-01-01T00:00:00+00:00");
}

TEST(DateTimeText, ParseAcceptsZuluAndLongFractions) {
    EXPECT_TRUE(ParseIso8601("2026-01-02T03:04:05Z")->EqualsExact(At(2026, 1, 2, 3, 4, 5, 0, 0)));
    // Digits beyond the seventh are cut off, not rounded: .123456789 gives 1234567, where rounding
    // would give 1234568.
    EXPECT_TRUE(ParseIso8601("2026-01-02T03:04:05.123456789+02:00")
                    ->EqualsExact(At(2026, 1, 2, 3, 4, 5, 1234567, 120)));
    // A short fraction is filled up on the right, so .12 is 1200000. The minus sign has to count
    // even though the offset's hours are zero.
    EXPECT_TRUE(
        ParseIso8601("2026-01-02T03:04:05.12-00:45")->EqualsExact(At(2026, 1, 2, 3, 4, 5, 1200000, -45)));
}

TEST(DateTimeText, ParseRejectsWhatIsNoDateTime) {
    // The format is strict: no missing digits, no spaces around the text and no absent offset.
    // Offsets end at 14 hours, so +15:00 is refused. 2026 is no leap year, and neither is 1900,
    // which divides by 100 but not by 400.
    for (const char* text : {"",
                             "2026-12-23",
                             "2026-12-23T14:00:00",
                             "2026-12-23 14:00:00+01:00",
                             "2026-13-01T00:00:00+00:00",
                             "2026-02-29T00:00:00+00:00",
                             "1900-02-29T00:00:00Z",
                             "0000-01-01T00:00:00Z",
                             "2026-01-01T24:00:00Z",
                             "2026-01-01T00:60:00Z",
                             "2026-01-01T00:00:60Z",
                             "2026-01-01T00:00:00.Z",
                             "2026-01-01T00:00:00+1:00",
                             "2026-01-01T00:00:00+15:00",
                             "2026-01-01T00:00:00+01:60",
                             "2026-01-01T00:00:00+0100",
                             "2026-01-01T00:00:00Z ",
                             " 2026-01-01T00:00:00Z",
                             "26-01-01T00:00:00Z",
                             "2026-1-01T00:00:00Z",
                             "2026-01-01T00:00:00.5x+01:00"}) {
        EXPECT_FALSE(ParseIso8601(text).has_value()) << '"' << text << '"';
    }
    // 2000 divides by 400, so its 29 February exists.
    EXPECT_TRUE(ParseIso8601("2000-02-29T00:00:00Z").has_value());
}

}  // namespace
}  // namespace bq
