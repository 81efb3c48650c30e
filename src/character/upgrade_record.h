#pragma once
// The stored part of an upgrade and the "Upgrades" record (saved levels and remote tables).

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// The stored fields of one upgrade, in declaration order. `CharacterController.Upgrade` derives
// from it and adds what is never stored (the icon, the callback, the computed cost and values).
struct UpgradeRecord {
    std::string UpgradeName;           // "Lift Speed", "Earning" or "Offline Income"; entries match by it
    std::int32_t UpgradeLevel = 0;     // levels bought so far
    std::int32_t MaxLevel = 0;         // highest level on sale; divisor of the value formula
    float DefaultValue = 0;            // value at level 0 when Values is empty
    float MaxValue = 0;                // value at MaxLevel when Values is empty
    std::int32_t StartCost = 0;        // price of level 0 when Prices is empty, and the price step
    std::vector<std::int32_t> Prices;  // price by level
    std::vector<float> Values;         // value by level

    bool operator==(const UpgradeRecord&) const = default;
};

// The upgrade list as one record: `CharacterController.UpgradeData`.
struct UpgradeData {
    std::vector<UpgradeRecord> upgrades;

    bool operator==(const UpgradeData&) const = default;
};

// The ranges an upgrade's tables keep, whoever wrote them (assets/upgrades.json or the remote
// "Upgrades"): prices are money the player pays, so never below 0; values are seconds per lift,
// a muscle multiplier or minutes of offline income, and one past kMaxUpgradeValue stops the
// game (a lift every 10^30 seconds).
inline constexpr std::int32_t kMaxUpgradeLevels = 1000;
inline constexpr float kMaxUpgradeValue = 100000.0f;
// Empty when the tables of RECORD (MaxLevel, StartCost, Prices, DefaultValue, MaxValue, Values)
// keep those ranges; otherwise what is wrong, naming the member.
std::string CheckUpgradeTables(const UpgradeRecord& record);

void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeRecord& record);
void ReadJsonMembers(JsonObjectReader& reader, UpgradeRecord& record);
void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeData& record);
void ReadJsonMembers(JsonObjectReader& reader, UpgradeData& record);

}  // namespace bq
