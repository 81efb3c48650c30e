#include "ui/setting.h"

#include "platform/json/json_record.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void SettingMembers(Io& io, Record& record) {
    io.Field("haptic", record.haptic);
    io.Field("sound", record.sound);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const Setting& record) {
    SettingMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, Setting& record) {
    SettingMembers(reader, record);
}

std::string SettingToRuntimeJson(const Setting& record) {
    return ToJson(record, JsonWriteSettings{});
}

JsonResult<Setting> SettingFromRuntimeJson(std::string_view text) {
    return FromJson<Setting>(text, JsonReadSettings{.ignoreMissingMembers = true, .ignoreNullValues = true});
}

}  // namespace bq
