#pragma once
// The player's settings record, saved under "Settings".

#include <string>
#include <string_view>

#include "platform/json/json_result.h"

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// The two switches of the settings panel: `Settings.Setting`.
struct Setting {
    bool haptic = true;
    bool sound = true;

    bool operator==(const Setting&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const Setting& record);
void ReadJsonMembers(JsonObjectReader& reader, Setting& record);

// The runtime's simple JSON form of the record: compact, the fields in declaration order,
// no spaces: {"haptic":true,"sound":true}.
std::string SettingToRuntimeJson(const Setting& record);
// Reads that form back; missing and null members keep the defaults, as the runtime's utility
// does.
JsonResult<Setting> SettingFromRuntimeJson(std::string_view text);

}  // namespace bq
