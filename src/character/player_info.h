#pragma once
// The player's profile record, saved once under "PlayerInfo" when the character is created.

#include <cstdint>
#include <string>

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// The player's name and chosen look. `CharacterController` names it `PlayerInfo`.
struct PlayerInfo {
    std::string playerName;            // shown over the character's head
    std::int32_t characterGender = 0;  // 0 the `Male` look, 1 the `Female` look

    bool operator==(const PlayerInfo&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const PlayerInfo& record);
void ReadJsonMembers(JsonObjectReader& reader, PlayerInfo& record);

}  // namespace bq
