#include "versus/versus_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void VersusMatchEnemyStatMembers(Io& io, Record& record) {
    io.Field("matchID", record.matchID);
    io.Field("difficulty", record.difficulty);
    io.Field("HoldingObject", record.HoldingObject);
    io.Field("LiftSpeedLevel", record.LiftSpeedLevel);
    io.Field("winByPlayer", record.winByPlayer);
    io.Field("played", record.played);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const VersusMatchEnemyStat& record) {
    VersusMatchEnemyStatMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, VersusMatchEnemyStat& record) {
    VersusMatchEnemyStatMembers(reader, record);
}

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void PastEnemtStatsMembers(Io& io, Record& record) {
    io.Field("PastEnemyStats", record.PastEnemyStats);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const PastEnemtStats& record) {
    PastEnemtStatsMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, PastEnemtStats& record) {
    PastEnemtStatsMembers(reader, record);
}

}  // namespace bq
