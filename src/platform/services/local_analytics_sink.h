#pragma once

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/runtime/date_time_offset.h"
#include "platform/services/analytics_sink.h"

namespace bq {

// The analytics log on this device: one JSON line per event appended to "analytics.jsonl" in the
// data directory, {"time":<ISO 8601 local time>,"call":..,"name":..,"level":..,"params":{..}}.
// Each line is flushed at once, so a killed game loses no event. A file that cannot be written
// logs one line and the events are dropped until a later write succeeds again.
class LocalAnalyticsSink : public AnalyticsSink {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // NOW stamps each line (the runtime's wall clock, so a driver that moves the clock moves the
    // stamps); empty means the system clock.
    explicit LocalAnalyticsSink(const std::filesystem::path& dataDir,
                                std::function<DateTimeOffset()> now = {});

    void Send(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    std::function<DateTimeOffset()> now_;
    std::ofstream out_;
    bool failureReported_ = false;
};

}  // namespace bq
