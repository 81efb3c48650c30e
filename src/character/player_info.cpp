#include "character/player_info.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const PlayerInfo& record) {
    writer.Write("playerName", record.playerName);
    writer.Write("characterGender", record.characterGender);
}

void ReadJsonMembers(JsonObjectReader& reader, PlayerInfo& record) {
    reader.Read("playerName", record.playerName);
    reader.Read("characterGender", record.characterGender);
}

}  // namespace bq
