/*
 * Converts between ISO 8601 text and a tick count with a UTC offset, where ticks run from
 * 0001-01-01T00:00:00 in local time. Both directions meet at a day number: formatting splits the
 * ticks into days and time of day and turns the days into a date, and parsing validates the fields
 * and reverses that. The offset is carried beside the ticks and never added to them. Formatting
 * clamps values that are out of range, while parsing refuses them.
 */
#include "platform/text/date_time_text.h"

#include <algorithm>
#include <cstdint>

namespace bq {

namespace {

// One tick is 100 nanoseconds, which is why a fraction has at most seven digits.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// 9999-12-31T23:59:59.9999999, the last tick of the calendar range.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int kMaxOffsetMinutes = 14 * 60;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    // Division that rounds down for negative years too: year -1 gives era -1 and year 399 within
    // it, where plain division would give era 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0; 1 January comes out as 1532 / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the distance from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, using the same eras and the same March-based year.
CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would give 400, a year too
    // many.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Comes to -719162, and shifts between days since 1970 and days since the first tick.
const std::int64_t kDaysBeforeYearOne = DaysFromCivil(1, 1, 1);

bool IsLeapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; ParseIso8601 checks the month before it
// calls this.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out.append(digits);
}

// Reads exactly `count` digits at `p`.
bool ReadDigits(std::string_view text, std::size_t& p, int count, int& out) {
    // On failure the position and the output may already have changed, so callers give up instead
    // of trying another form.
    if (p + static_cast<std::size_t>(count) > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i, ++p) {
        const char c = text[p];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& p, char c) {
    if (p >= text.size() || text[p] != c) return false;
    ++p;
    return true;
}

}  // namespace

std::string FormatIso8601(const DateTimeOffset& value) {
    const std::int64_t ticks = std::clamp<std::int64_t>(value.ticks, 0, kMaxTicks);
    const CivilDate date = CivilFromDays(ticks / kTicksPerDay + kDaysBeforeYearOne);
    const std::int64_t inDay = ticks % kTicksPerDay;
    std::string out;
    out.reserve(33);
    AppendPadded(out, date.year, 4);
    out.push_back('-');
    AppendPadded(out, date.month, 2);
    out.push_back('-');
    AppendPadded(out, date.day, 2);
    out.push_back('T');
    AppendPadded(out, inDay / kTicksPerHour, 2);
    out.push_back(':');
    AppendPadded(out, inDay % kTicksPerHour / kTicksPerMinute, 2);
    out.push_back(':');
    AppendPadded(out, inDay % kTicksPerMinute / kTicksPerSecond, 2);
    if (const std::int64_t fraction = inDay % kTicksPerSecond; fraction != 0) {
        std::string digits;
        AppendPadded(digits, fraction, 7);
        // The fraction is not zero here, so a digit is always left: 1'200'000 ticks become
        // "1200000" and then "12", while 5 ticks stay "0000005".
        digits.erase(digits.find_last_not_of('0') + 1);
        out.append(".").append(digits);
    }
    const int offset = std::clamp(value.offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
    // The sign is written apart from the digits because -30 minutes has zero whole hours, and
    // "-00:30" would otherwise lose its minus.
    out.push_back(offset < 0 ? '-' : '+');
    AppendPadded(out, (offset < 0 ? -offset : offset) / 60, 2);
    out.push_back(':');
    AppendPadded(out, (offset < 0 ? -offset : offset) % 60, 2);
    return out;
}

std::optional<DateTimeOffset> ParseIso8601(std::string_view text) {
    std::size_t p = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, p, 4, year) || !Expect(text, p, '-') || !ReadDigits(text, p, 2, month) ||
        !Expect(text, p, '-') || !ReadDigits(text, p, 2, day) || !Expect(text, p, 'T') ||
        !ReadDigits(text, p, 2, hour) || !Expect(text, p, ':') || !ReadDigits(text, p, 2, minute) ||
        !Expect(text, p, ':') || !ReadDigits(text, p, 2, second)) {
        return std::nullopt;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (p < text.size() && text[p] == '.') {
        ++p;
        int digits = 0;
        for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p, ++digits) {
            // Digits past the seventh are consumed but not added, so a long fraction cannot
            // overflow. Short ones are scaled up below: ".5" becomes 5'000'000 ticks.
            if (digits < 7) fraction = fraction * 10 + (text[p] - '0');
        }
        if (digits == 0) return std::nullopt;
        for (; digits < 7; ++digits) fraction *= 10;
    }
    int offset = 0;
    if (p < text.size() && text[p] == 'Z') {
        ++p;
    } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        const bool negative = text[p] == '-';
        ++p;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, p, 2, offsetHours) || !Expect(text, p, ':') ||
            !ReadDigits(text, p, 2, offsetMinutes) || offsetMinutes > 59) {
            return std::nullopt;
        }
        offset = offsetHours * 60 + offsetMinutes;
        // The limit applies to the total, so 14:00 is accepted and 14:01 is not.
        if (offset > kMaxOffsetMinutes) return std::nullopt;
        if (negative) offset = -offset;
    } else {
        return std::nullopt;
    }
    if (p != text.size()) return std::nullopt;

    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDaysBeforeYearOne;
    DateTimeOffset result{};
    result.ticks = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                   second * kTicksPerSecond + fraction;
    result.offsetMinutes = offset;
    return result;
}

}  // namespace bq
