#include "character/upgrade_record.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

bool ValueInRange(float value) {
    return value >= 0.0f && value <= kMaxUpgradeValue;  // false for NaN too
}

}  // namespace

std::string CheckUpgradeTables(const UpgradeRecord& record) {
    const std::string values = "from 0 to " + std::to_string(static_cast<int>(kMaxUpgradeValue));
    // 0 sells nothing, which a remote entry without the member means.
    if (record.MaxLevel < 0 || record.MaxLevel > kMaxUpgradeLevels)
        return "\"MaxLevel\" must be from 0 to " + std::to_string(kMaxUpgradeLevels);
    if (record.StartCost < 0) return "\"StartCost\" must not be below 0";
    for (std::int32_t price : record.Prices) {
        if (price < 0) return "\"Prices\" must not be below 0";
    }
    if (!ValueInRange(record.DefaultValue)) return "\"DefaultValue\" must be " + values;
    if (!ValueInRange(record.MaxValue)) return "\"MaxValue\" must be " + values;
    for (float value : record.Values) {
        if (!ValueInRange(value)) return "\"Values\" must be " + values;
    }
    return {};
}

void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeRecord& record) {
    writer.Write("UpgradeName", record.UpgradeName);
    writer.Write("UpgradeLevel", record.UpgradeLevel);
    writer.Write("MaxLevel", record.MaxLevel);
    writer.Write("DefaultValue", record.DefaultValue);
    writer.Write("MaxValue", record.MaxValue);
    writer.Write("StartCost", record.StartCost);
    writer.Write("Prices", record.Prices);
    writer.Write("Values", record.Values);
}

void ReadJsonMembers(JsonObjectReader& reader, UpgradeRecord& record) {
    reader.Read("UpgradeName", record.UpgradeName);
    reader.Read("UpgradeLevel", record.UpgradeLevel);
    reader.Read("MaxLevel", record.MaxLevel);
    reader.Read("DefaultValue", record.DefaultValue);
    reader.Read("MaxValue", record.MaxValue);
    reader.Read("StartCost", record.StartCost);
    reader.Read("Prices", record.Prices);
    reader.Read("Values", record.Values);
}

void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeData& record) {
    writer.WriteObjectList("upgrades", record.upgrades);
}

void ReadJsonMembers(JsonObjectReader& reader, UpgradeData& record) {
    reader.ReadObjectList("upgrades", record.upgrades);
}

}  // namespace bq
