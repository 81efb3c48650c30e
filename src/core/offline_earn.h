#pragma once
// The record of the player's departure, written on pause and quit and consumed on return.

#include <cstdint>

#include "platform/runtime/date_time_offset.h"

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// What decides the offline reward, taken when the game was left: `GameManager.OfflineEarn`.
struct OfflineEarn {
    DateTimeOffset closeTime;             // local time the game was left
    float maxMinute = 0;                  // most minutes of absence that count
    std::int32_t closeObjectMuscule = 0;  // muscle per lift of the held object then
    float closeIdleLiftTimer = 0;         // seconds per idle lift then

    bool operator==(const OfflineEarn&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const OfflineEarn& record);
void ReadJsonMembers(JsonObjectReader& reader, OfflineEarn& record);

}  // namespace bq
