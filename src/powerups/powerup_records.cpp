#include "powerups/powerup_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void PowerupClassRecordMembers(Io& io, Record& record) {
    io.Field("ShowPowerupPopupAfterLevel", record.ShowPowerupPopupAfterLevel);
    io.Field("powerupName", record.powerupName);
    io.Field("usedAmount", record.usedAmount);
    io.Field("freeUsedAmount", record.freeUsedAmount);
    io.Field("description", record.description);
    io.Field("timer", record.timer);
    io.Field("freeGive", record.freeGive);
    io.Field("popupShowed", record.popupShowed);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const PowerupClassRecord& record) {
    PowerupClassRecordMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, PowerupClassRecord& record) {
    PowerupClassRecordMembers(reader, record);
}

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void PowerupsRemoteMembers(Io& io, Record& record) {
    io.Field("powerups", record.powerups);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const PowerupsRemote& record) {
    PowerupsRemoteMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, PowerupsRemote& record) {
    PowerupsRemoteMembers(reader, record);
}

}  // namespace bq
