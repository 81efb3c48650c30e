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

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void UpgradeRecordMembers(Io& io, Record& record) {
    io.Field("UpgradeName", record.UpgradeName);
    io.Field("UpgradeLevel", record.UpgradeLevel);
    io.Field("MaxLevel", record.MaxLevel);
    io.Field("DefaultValue", record.DefaultValue);
    io.Field("MaxValue", record.MaxValue);
    io.Field("StartCost", record.StartCost);
    io.Field("Prices", record.Prices);
    io.Field("Values", record.Values);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeRecord& record) {
    UpgradeRecordMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, UpgradeRecord& record) {
    UpgradeRecordMembers(reader, record);
}

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void UpgradeDataMembers(Io& io, Record& record) {
    io.Field("upgrades", record.upgrades);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const UpgradeData& record) {
    UpgradeDataMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, UpgradeData& record) {
    UpgradeDataMembers(reader, record);
}

}  // namespace bq
