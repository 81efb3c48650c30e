#include "powerups/powerup_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const PowerupClassRecord& record) {
    writer.Write("ShowPowerupPopupAfterLevel", record.ShowPowerupPopupAfterLevel);
    writer.Write("powerupName", record.powerupName);
    writer.Write("usedAmount", record.usedAmount);
    writer.Write("freeUsedAmount", record.freeUsedAmount);
    writer.Write("description", record.description);
    writer.Write("timer", record.timer);
    writer.Write("freeGive", record.freeGive);
    writer.Write("popupShowed", record.popupShowed);
}

void ReadJsonMembers(JsonObjectReader& reader, PowerupClassRecord& record) {
    reader.Read("ShowPowerupPopupAfterLevel", record.ShowPowerupPopupAfterLevel);
    reader.Read("powerupName", record.powerupName);
    reader.Read("usedAmount", record.usedAmount);
    reader.Read("freeUsedAmount", record.freeUsedAmount);
    reader.Read("description", record.description);
    reader.Read("timer", record.timer);
    reader.Read("freeGive", record.freeGive);
    reader.Read("popupShowed", record.popupShowed);
}

void WriteJsonMembers(JsonObjectWriter& writer, const PowerupsRemote& record) {
    writer.WriteObjectList("powerups", record.powerups);
}

void ReadJsonMembers(JsonObjectReader& reader, PowerupsRemote& record) {
    reader.ReadObjectList("powerups", record.powerups);
}

}  // namespace bq
