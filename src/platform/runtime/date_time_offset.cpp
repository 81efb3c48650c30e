/*
 * Converts between tick counts and calendar fields by way of a day number counted from 1970-01-01.
 * FromParts checks its fields and encodes the date with DaysFromCivil; the accessors split ticks
 * into a day and a time of day, and decode the day with CivilFromDays. They read the local clock
 * as stored, so offsetMinutes plays no part in them.
 */
#include "platform/runtime/date_time_offset.h"

#include <cmath>

namespace bq {

namespace {

// Days between 1970-01-01 and a proleptic Gregorian date, and back (H. Hinnant's algorithms:
// exact over the whole range without tables).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // For 1970-01-01, y is 1969, era 4 and yoe 369; doy is 1532 / 5 + 1 - 1 = 306 and doe 135080,
    // so 4 * 146097 + 135080 - 719468 gives day 0.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    // Integer division truncates toward zero, so negative values are shifted first to round down;
    // that keeps doe within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For day 0, doe is 135080 and (135080 - 92 +
    // 3) / 365 gives 369, matching DaysFromCivil.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1..12, as it indexes the table; FromParts checks the month before calling.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Floor division, so readings before a day boundary land in the previous day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // One tick before the epoch gives quotient 0 with remainder -1, which is corrected to day -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t DaysSinceUnixEpoch(int64_t ticks) {
    return FloorDiv(ticks - DateTimeOffset::kUnixEpochTicks, DateTimeOffset::kTicksPerDay);
}

// The floored day keeps this within 0..kTicksPerDay - 1 even before 1970: one tick before the
// epoch gives 863'999'999'999, so the accessors need no sign handling.
int64_t TicksOfDay(int64_t ticks) {
    return ticks - DateTimeOffset::kUnixEpochTicks - DaysSinceUnixEpoch(ticks) * DateTimeOffset::kTicksPerDay;
}

}  // namespace

DateTimeOffset DateTimeOffset::FromUnixTicks(int64_t unixTicks, int offsetMinutes) {
    return {unixTicks + kUnixEpochTicks + offsetMinutes * kTicksPerMinute, offsetMinutes};
}

DateTimeOffset DateTimeOffset::FromUnixSeconds(double unixSeconds, int offsetMinutes) {
    // Near 1.7 billion seconds neighbouring doubles lie over two ticks apart, so callers needing
    // exact ticks should use FromUnixTicks.
    return FromUnixTicks(static_cast<int64_t>(std::llround(unixSeconds * kTicksPerSecond)), offsetMinutes);
}

std::optional<DateTimeOffset> DateTimeOffset::FromParts(int year, int month, int day, int hour, int minute,
                                                        int second, int64_t fractionTicks,
                                                        int offsetMinutes) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60) return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86'400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    // The parts are already a local reading, so the offset is stored but not added, unlike in
    // FromUnixTicks.
    return DateTimeOffset{kUnixEpochTicks + seconds * kTicksPerSecond + fractionTicks, offsetMinutes};
}

DateTimeOffset DateTimeOffset::AddSeconds(double seconds) const {
    return AddTicks(static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)));
}

int DateTimeOffset::Year() const {
    return CivilFromDays(DaysSinceUnixEpoch(ticks)).year;
}
int DateTimeOffset::Month() const {
    return CivilFromDays(DaysSinceUnixEpoch(ticks)).month;
}
int DateTimeOffset::Day() const {
    return CivilFromDays(DaysSinceUnixEpoch(ticks)).day;
}
int DateTimeOffset::Hour() const {
    return static_cast<int>(TicksOfDay(ticks) / (3600 * kTicksPerSecond));
}
int DateTimeOffset::Minute() const {
    return static_cast<int>(TicksOfDay(ticks) / kTicksPerMinute % 60);
}
int DateTimeOffset::Second() const {
    return static_cast<int>(TicksOfDay(ticks) / kTicksPerSecond % 60);
}
int64_t DateTimeOffset::FractionTicks() const {
    return TicksOfDay(ticks) % kTicksPerSecond;
}
int DateTimeOffset::Millisecond() const {
    return static_cast<int>(FractionTicks() / 10'000);
}
int DateTimeOffset::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const int64_t days = DaysSinceUnixEpoch(ticks);
    // days % 7 can be as low as -6, so 7 is added before the Thursday shift of 4. Day -1 gives (-1
    // + 7 + 4) % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}
int DateTimeOffset::DayOfYear() const {
    const CivilDate date = CivilFromDays(DaysSinceUnixEpoch(ticks));
    // Day numbers are subtracted, so leap years need no case here: 1 March 2024 is 60 days after 1
    // January and gives 61.
    return static_cast<int>(DaysSinceUnixEpoch(ticks) - DaysFromCivil(date.year, 1, 1)) + 1;
}

}  // namespace bq
