#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/services/analytics_sink.h"
#include "platform/services/recording_window.h"

namespace bq {

// An analytics sink that keeps the events in memory, for tests and the headless driver's dump:
// the newest kRecordingWindow of them.
class AnalyticsRecorder : public AnalyticsSink {
  public:
    void Send(const AnalyticsEvent& event) override { AppendToWindow(events_, event); }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // The events since the last Take, and forgets them (the driver's "since the last dump").
    std::vector<AnalyticsEvent> Take();
    void Clear() { events_.clear(); }
    // How many events were sent through Event(NAME, ...).
    std::size_t Count(std::string_view name) const;

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace bq
