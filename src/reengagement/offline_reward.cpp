#include "reengagement/offline_reward.h"

#include <algorithm>
#include <cmath>

#include "util/saturating.h"

namespace bq {

namespace {

// The counted minutes; a broken record (NaN, negative) counts none.
double MaxSeconds(const OfflineEarn& record) {
    const double minutes = static_cast<double>(record.maxMinute);
    return std::isnan(minutes) || minutes <= 0 ? 0.0 : minutes * 60.0;
}

}  // namespace

double OfflineReward::CountedSeconds(const OfflineEarn& record, const DateTimeOffset& now) {
    return std::min(now.SecondsSince(record.closeTime), MaxSeconds(record));
}

std::int32_t OfflineReward::MuscleFor(const OfflineEarn& record, double seconds, std::int32_t cap) {
    const double muscle = static_cast<double>(record.closeObjectMuscule) * seconds /
                          static_cast<double>(record.closeIdleLiftTimer);
    // A zero interval gives infinity (or NaN for no time): both earn nothing, as the designers
    // expect of a broken rate, rather than the whole cap.
    if (!std::isfinite(muscle) || muscle <= 0 || cap <= 0) return 0;
    return SaturatingToInt32(std::min(muscle, static_cast<double>(cap)));
}

std::optional<OfflineReward> OfflineReward::ForReturn(const OfflineEarn& record, const DateTimeOffset& now,
                                                      std::int32_t cap) {
    const double seconds = CountedSeconds(record, now);
    if (!(seconds >= kMinimumSeconds)) return std::nullopt;
    OfflineReward reward;
    reward.claimMuscle = MuscleFor(record, seconds, cap);
    reward.multipliedMuscle = SaturatingMultiply(reward.claimMuscle, 3);
    return reward;
}

std::int32_t OfflineReward::ForFullWindow(const OfflineEarn& record, std::int32_t cap) {
    return MuscleFor(record, MaxSeconds(record), cap);
}

}  // namespace bq
