/*
 * Reads the time from a fixed reading while one is set, and otherwise from the system clock plus a
 * shift in ticks. Advance() changes whichever of the two is in force, while ShiftTo() drops the
 * fixed reading.
 */
#include "platform/runtime/wall_clock.h"

#include <cmath>
#include <ctime>

namespace bq {

DateTimeOffset WallClock::Now() const {
    if (fixed_) return *fixed_;
    return SystemNow(shiftTicks_);
}

void WallClock::Advance(double seconds) {
    // Rounds to the nearest tick of 100 ns, so 1.5 seconds gives 15,000,000 ticks.
    const auto ticks = static_cast<int64_t>(std::llround(seconds * DateTimeOffset::kTicksPerSecond));
    if (fixed_) {
        *fixed_ = fixed_->AddTicks(ticks);
    } else {
        shiftTicks_ += ticks;
    }
}

void WallClock::ShiftTo(DateTimeOffset now) {
    fixed_.reset();
    // Measured against the unshifted clock, so the new shift replaces an earlier one instead of
    // adding to it.
    shiftTicks_ = now.UtcTicks() - SystemNow().UtcTicks();
}

DateTimeOffset WallClock::SystemNow(int64_t shiftTicks) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t unixTicks =
        static_cast<int64_t>(now.tv_sec) * DateTimeOffset::kTicksPerSecond + now.tv_nsec / 100 + shiftTicks;
    // The offset belongs to the (shifted) instant, so a jump across a daylight-saving change
    // reads with the offset in force then.
    std::time_t seconds = static_cast<std::time_t>(unixTicks / DateTimeOffset::kTicksPerSecond);
    std::tm local{};
    int offsetMinutes = 0;
    if (localtime_r(&seconds, &local)) offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return DateTimeOffset::FromUnixTicks(unixTicks, offsetMinutes);
}

}  // namespace bq
