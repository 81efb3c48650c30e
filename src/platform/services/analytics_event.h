#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/params.h"

namespace bq {

// Which of the analytics client's calls made an event.
enum class AnalyticsCall { LevelStarted, LevelCompleted, Event };

// "LevelStarted", "LevelCompleted" or "Event".
std::string_view AnalyticsCallName(AnalyticsCall call);

// One analytics event as the game sent it. Level calls carry no name (empty text).
struct AnalyticsEvent {
    AnalyticsCall call = AnalyticsCall::Event;
    std::string name;
    int level = 0;
    Params params;

    bool operator==(const AnalyticsEvent&) const = default;

    // {"call":..,"name":..,"level":..,"params":{..}} with members in that order and the
    // parameters in the order they were set; the form of the analytics log and the driver's dump.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace bq
