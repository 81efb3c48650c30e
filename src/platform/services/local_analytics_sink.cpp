#include "platform/services/local_analytics_sink.h"

#include <string>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/wall_clock.h"
#include "platform/text/date_time_text.h"

namespace bq {

LocalAnalyticsSink::LocalAnalyticsSink(const std::filesystem::path& dataDir,
                                       std::function<DateTimeOffset()> now)
    : file_(dataDir / kFileName), now_(std::move(now)) {}

void LocalAnalyticsSink::Send(const AnalyticsEvent& event) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = FormatIso8601(now_ ? now_() : WallClock::SystemNow());
    nlohmann::ordered_json body = event.ToJson();
    for (auto& [key, value] : body.items()) line[key] = std::move(value);
    // Parameters are whatever text the game passes; bad UTF-8 must not cost the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    if (!out_.is_open()) out_.open(file_, std::ios::app | std::ios::binary);
    if (out_.is_open()) {
        out_ << text << '\n';
        out_.flush();
    }
    if (out_.is_open() && out_.good()) return;
    if (!failureReported_) {
        failureReported_ = true;
        Log::Warning("analytics",
                     "cannot write " + file_.string() + "; events are not logged on this device");
    }
    // Try again from scratch with the next event, in case the disk comes back.
    out_.close();
    out_.clear();
}

}  // namespace bq
