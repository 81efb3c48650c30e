/*
 * Raises the character's ExtraTap by one in Init and takes that one back in Finished; Click
 * forwards taps in between.
 */
#include "powerups/auto_click.h"

#include "character/character_controller.h"

namespace bq {

void AutoClick::Init(const std::shared_ptr<PowerupClass>& connected) {
    Powerup::Init(connected);
    if (CharacterController* character = Character()) character->ExtraTap += 1;
}

void AutoClick::Finished() {
    // Keeps a repeated call from lowering ExtraTap twice.
    if (finished()) return;
    if (CharacterController* character = Character()) character->ExtraTap -= 1;
    Powerup::Finished();
}

void AutoClick::Click() {
    if (pause || finished()) return;
    if (CharacterController* character = Character()) character->Click(false);
}

}  // namespace bq
