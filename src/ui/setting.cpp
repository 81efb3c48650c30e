#include "ui/setting.h"

#include "platform/json/json_record.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const Setting& record) {
    writer.Write("haptic", record.haptic);
    writer.Write("sound", record.sound);
}

void ReadJsonMembers(JsonObjectReader& reader, Setting& record) {
    reader.Read("haptic", record.haptic);
    reader.Read("sound", record.sound);
}

std::string SettingToRuntimeJson(const Setting& record) {
    return ToJson(record, JsonWriteSettings{});
}

JsonResult<Setting> SettingFromRuntimeJson(std::string_view text) {
    return FromJson<Setting>(text, JsonReadSettings{.ignoreMissingMembers = true, .ignoreNullValues = true});
}

}  // namespace bq
