#pragma once
// Local date-times with their offset from UTC.

#include <compare>
#include <cstdint>
#include <optional>

namespace bq {

// A point in time as a local clock reading plus that clock's offset from UTC. Ticks are
// 100 ns since 0001-01-01T00:00 of the local clock, so a seven-digit fraction of a second
// survives a round trip through text exactly. Comparisons are by instant: the same moment
// seen from two time zones compares equal.
struct DateTimeOffset {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks of 1970-01-01T00:00 on this scale.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;      // local clock reading
    int offsetMinutes = 0;  // local minus UTC

    // The instant unixSeconds after 1970-01-01T00:00Z, read on a clock offsetMinutes east.
    static DateTimeOffset FromUnixSeconds(double unixSeconds, int offsetMinutes = 0);
    static DateTimeOffset FromUnixTicks(int64_t unixTicks, int offsetMinutes = 0);
    // A calendar reading; empty when a field is out of range (month 13, 30 February,
    // fraction of 10^7 ticks or more, offset beyond 14 hours, year outside 1..9999).
    static std::optional<DateTimeOffset> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                   int second = 0, int64_t fractionTicks = 0,
                                                   int offsetMinutes = 0);

    int64_t UtcTicks() const { return ticks - offsetMinutes * kTicksPerMinute; }
    int64_t ToUnixTicks() const { return UtcTicks() - kUnixEpochTicks; }
    double ToUnixSeconds() const { return static_cast<double>(ToUnixTicks()) / kTicksPerSecond; }
    // Seconds from earlier to this one (negative when earlier is later).
    double SecondsSince(const DateTimeOffset& earlier) const {
        return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / kTicksPerSecond;
    }

    DateTimeOffset AddTicks(int64_t t) const { return {ticks + t, offsetMinutes}; }
    DateTimeOffset AddSeconds(double seconds) const;
    DateTimeOffset AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTimeOffset AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTimeOffset AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // The same instant read on a clock with another offset.
    DateTimeOffset ToOffset(int minutes) const { return {UtcTicks() + minutes * kTicksPerMinute, minutes}; }

    // Calendar fields of the local reading.
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int64_t FractionTicks() const;  // 0..9'999'999 ticks within the second
    int DayOfWeek() const;          // 0 = Sunday
    int DayOfYear() const;          // 1..366

    bool operator==(const DateTimeOffset& o) const { return UtcTicks() == o.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTimeOffset& o) const { return UtcTicks() <=> o.UtcTicks(); }
    // Same instant and same offset.
    bool EqualsExact(const DateTimeOffset& o) const {
        return ticks == o.ticks && offsetMinutes == o.offsetMinutes;
    }
};

}  // namespace bq
