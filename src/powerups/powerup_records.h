#pragma once
// The stored part of a powerup catalogue entry and the "Powerups" record (saved use counts and
// the remote catalogue).

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// The stored fields of one catalogue entry, in declaration order. `PowerupManager.PowerupClass`
// derives from it and adds what is never stored (the template, visuals, colour, running object).
struct PowerupClassRecord {
    std::int32_t ShowPowerupPopupAfterLevel = 0;  // level from which its first offer popup may show
    std::string powerupName;                      // unique; saved and remote entries match by it
    std::int32_t usedAmount = 0;                  // carried and saved
    std::int32_t freeUsedAmount = 0;              // while > 0 the side button grants it without an ad
    std::string description;                      // text of buttons and popups
    std::int32_t timer = 0;                       // seconds one activation lasts
    std::int32_t freeGive = 0;                    // carried, remotely set and saved
    bool popupShowed = false;                     // its offer popup has been shown

    bool operator==(const PowerupClassRecord&) const = default;
};

// The catalogue as one record: `PowerupManager.PowerupsRemote`.
struct PowerupsRemote {
    std::vector<PowerupClassRecord> powerups;

    bool operator==(const PowerupsRemote&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const PowerupClassRecord& record);
void ReadJsonMembers(JsonObjectReader& reader, PowerupClassRecord& record);
void WriteJsonMembers(JsonObjectWriter& writer, const PowerupsRemote& record);
void ReadJsonMembers(JsonObjectReader& reader, PowerupsRemote& record);

}  // namespace bq
