#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/services/analytics_sink.h"

namespace bq {

// An analytics sink that keeps every event in memory, for tests and the headless driver's dump.
class AnalyticsRecorder : public AnalyticsSink {
  public:
    void Send(const AnalyticsEvent& event) override { events_.push_back(event); }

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
