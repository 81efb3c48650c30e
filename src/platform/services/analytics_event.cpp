/*
 * Turns analytics events into names and JSON, where ordered_json writes members in the order they
 * are assigned below.
 */
#include "platform/services/analytics_event.h"

namespace bq {

std::string_view AnalyticsCallName(AnalyticsCall call) {
    switch (call) {
        case AnalyticsCall::LevelStarted:
            return "LevelStarted";
        case AnalyticsCall::LevelCompleted:
            return "LevelCompleted";
        case AnalyticsCall::Event:
            return "Event";
    }
    return "Event";
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["call"] = AnalyticsCallName(call);
    out["name"] = name;
    out["level"] = level;
    // Starts as an object so that an event without parameters writes {} and not null.
    nlohmann::ordered_json bag = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params.entries()) bag[key] = value;
    out["params"] = std::move(bag);
    return out;
}

}  // namespace bq
