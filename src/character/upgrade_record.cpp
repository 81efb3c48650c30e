#include "character/upgrade_record.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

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
