#pragma once
// What an absence is worth: the rule behind the offline earnings window and the reminders.

#include <cstdint>
#include <optional>

#include "core/offline_earn.h"
#include "platform/runtime/date_time_offset.h"

namespace bq {

// The muscle a recorded departure earns: the held weight's gain for every idle lift interval
// of the absence, counting at most the Offline Income minutes, cut to the remote cap. Computed
// in double from instants, so a time-zone or daylight-saving change between leaving and
// returning changes nothing, and a huge, empty or broken rate gives a bounded amount, never an
// undefined conversion.
struct OfflineReward {
    // Absences shorter than this (a clock set back included) earn nothing.
    static constexpr double kMinimumSeconds = 40;

    std::int32_t claimMuscle = 0;       // granted by Collect
    std::int32_t multipliedMuscle = 0;  // granted after a rewarded advertisement: three times as much

    // Seconds from the departure to `now`, at most `maxMinute` minutes (negative when the clock
    // went back).
    static double CountedSeconds(const OfflineEarn& record, const DateTimeOffset& now);
    // `closeObjectMuscule` x seconds / `closeIdleLiftTimer`, truncated; NaN, infinite-by-zero
    // and negative results read as 0; at most `cap` (a negative cap gives 0).
    static std::int32_t MuscleFor(const OfflineEarn& record, double seconds, std::int32_t cap);
    // The reward offered on returning at `now`; none for an absence under kMinimumSeconds.
    static std::optional<OfflineReward> ForReturn(const OfflineEarn& record, const DateTimeOffset& now,
                                                  std::int32_t cap);
    // What a full offline window (maxMinute minutes) earns: the amount the reminders quote.
    static std::int32_t ForFullWindow(const OfflineEarn& record, std::int32_t cap);
};

}  // namespace bq
