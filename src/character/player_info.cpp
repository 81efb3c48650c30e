#include "character/player_info.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void PlayerInfoMembers(Io& io, Record& record) {
    io.Field("playerName", record.playerName);
    io.Field("characterGender", record.characterGender);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const PlayerInfo& record) {
    PlayerInfoMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, PlayerInfo& record) {
    PlayerInfoMembers(reader, record);
}

}  // namespace bq
