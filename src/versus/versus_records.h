#pragma once
// The versus opponent records: one past opponent and the saved history "VersusMatchStats".

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// One generated opponent, in declaration order: `VersusMatch.VersusMatchEnemyStat`. The live
// opponent character (`InstancedCharacter`) is never stored and is kept by `VersusMatch`.
struct VersusMatchEnemyStat {
    enum class Difficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

    std::int32_t matchID = 0;                  // its index in the history
    Difficulty difficulty = Difficulty::Easy;  // written as its number
    std::string HoldingObject;                 // object name of the weight's run-time data, not its Id
    std::int32_t LiftSpeedLevel = 0;           // the player's Lift Speed level (+1 for Medium, Hard)
    bool winByPlayer = false;                  // the last battle against it was won
    bool played = false;                       // a battle against it has started

    bool operator==(const VersusMatchEnemyStat&) const = default;
};

// The opponent history, oldest first: `VersusMatch.PastEnemtStats`. Never trimmed.
struct PastEnemtStats {
    std::vector<VersusMatchEnemyStat> PastEnemyStats;

    bool operator==(const PastEnemtStats&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const VersusMatchEnemyStat& record);
void ReadJsonMembers(JsonObjectReader& reader, VersusMatchEnemyStat& record);
void WriteJsonMembers(JsonObjectWriter& writer, const PastEnemtStats& record);
void ReadJsonMembers(JsonObjectReader& reader, PastEnemtStats& record);

}  // namespace bq
