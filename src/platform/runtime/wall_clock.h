#pragma once
// The wall clock service.

#include <optional>

#include "platform/runtime/date_time_offset.h"

namespace bq {

// Local date-time with its UTC offset, as the game reads it for offline earnings and
// reminders. It follows the system clock unless a test or the driver sets it; once set it
// stands still until moved, so a run can jump hours ahead without waiting.
class WallClock {
  public:
    // The current local time with its offset.
    DateTimeOffset Now() const;
    DateTimeOffset UtcNow() const { return Now().ToOffset(0); }

    // From now on Now() returns this reading until moved or reset.
    void Set(DateTimeOffset now) { fixed_ = now; }
    // Moves the clock by seconds (negative goes back); on the system clock it adds a shift.
    void Advance(double seconds);
    // Keeps following the system clock, shifted so that it reads `now` at this moment.
    void ShiftTo(DateTimeOffset now);
    // Back to the system clock without shift.
    void UseSystem() {
        fixed_.reset();
        shiftTicks_ = 0;
    }
    bool isSet() const { return fixed_.has_value(); }

    // The system's local time (localtime_r and its tm_gmtoff), shifted by shiftTicks.
    static DateTimeOffset SystemNow(int64_t shiftTicks = 0);

  private:
    std::optional<DateTimeOffset> fixed_;
    int64_t shiftTicks_ = 0;
};

}  // namespace bq
