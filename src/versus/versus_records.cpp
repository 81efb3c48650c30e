#include "versus/versus_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const VersusMatchEnemyStat& record) {
    writer.Write("matchID", record.matchID);
    writer.Write("difficulty", record.difficulty);
    writer.Write("HoldingObject", record.HoldingObject);
    writer.Write("LiftSpeedLevel", record.LiftSpeedLevel);
    writer.Write("winByPlayer", record.winByPlayer);
    writer.Write("played", record.played);
}

void ReadJsonMembers(JsonObjectReader& reader, VersusMatchEnemyStat& record) {
    reader.Read("matchID", record.matchID);
    reader.Read("difficulty", record.difficulty);
    reader.Read("HoldingObject", record.HoldingObject);
    reader.Read("LiftSpeedLevel", record.LiftSpeedLevel);
    reader.Read("winByPlayer", record.winByPlayer);
    reader.Read("played", record.played);
}

void WriteJsonMembers(JsonObjectWriter& writer, const PastEnemtStats& record) {
    writer.WriteObjectList("PastEnemyStats", record.PastEnemyStats);
}

void ReadJsonMembers(JsonObjectReader& reader, PastEnemtStats& record) {
    reader.ReadObjectList("PastEnemyStats", record.PastEnemyStats);
}

}  // namespace bq
