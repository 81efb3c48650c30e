#include "platform/services/analytics_client.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {

namespace {

std::vector<std::shared_ptr<AnalyticsSink>>& Sinks() {
    static std::vector<std::shared_ptr<AnalyticsSink>> sinks;
    return sinks;
}

}  // namespace

void AnalyticsClient::LevelStarted(int level, const Params& params) {
    Dispatch(AnalyticsEvent{AnalyticsCall::LevelStarted, {}, level, params});
}

void AnalyticsClient::LevelCompleted(int level, const Params& params) {
    Dispatch(AnalyticsEvent{AnalyticsCall::LevelCompleted, {}, level, params});
}

void AnalyticsClient::Event(std::string_view name, int level, const Params& params) {
    Dispatch(AnalyticsEvent{AnalyticsCall::Event, std::string(name), level, params});
}

void AnalyticsClient::AddSink(std::shared_ptr<AnalyticsSink> sink) {
    if (sink) Sinks().push_back(std::move(sink));
}

void AnalyticsClient::RemoveSink(const AnalyticsSink* sink) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [sink](const std::shared_ptr<AnalyticsSink>& s) { return s.get() == sink; });
}

void AnalyticsClient::ClearSinks() {
    Sinks().clear();
}

void AnalyticsClient::Dispatch(const AnalyticsEvent& event) {
    // A copy, so a sink that adds or removes sinks while handling the event does not break the loop.
    const std::vector<std::shared_ptr<AnalyticsSink>> sinks = Sinks();
    for (const auto& sink : sinks) {
        try {
            sink->Send(event);
        } catch (const std::exception& e) {
            // Sinks should not throw; if one does, the game still must not notice.
            Log::Error("analytics", std::string("a sink failed: ") + e.what());
        }
    }
}

}  // namespace bq
