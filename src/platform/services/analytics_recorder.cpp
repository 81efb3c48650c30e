/*
 * Hands over or counts the events still held; those already pushed out of the window are missing
 * from both.
 */
#include "platform/services/analytics_recorder.h"

#include <algorithm>
#include <utility>

namespace bq {

std::vector<AnalyticsEvent> AnalyticsRecorder::Take() {
    std::vector<AnalyticsEvent> taken = std::move(events_);
    events_.clear();
    return taken;
}

// Compares the call kind too, so level events are not counted even for an empty name.
std::size_t AnalyticsRecorder::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        events_.begin(), events_.end(),
        [name](const AnalyticsEvent& e) { return e.call == AnalyticsCall::Event && e.name == name; }));
}

}  // namespace bq
