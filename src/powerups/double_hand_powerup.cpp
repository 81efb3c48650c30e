/*
 * Makes Hands[1] available in Init, loaded with the held object's ObjectInfo, and empties it in
 * Finished once no other activation is using it.
 */
#include "powerups/double_hand_powerup.h"

#include "character/character_controller.h"
#include "character/lift_object.h"
#include "platform/runtime/log.h"

namespace bq {

void DoubleHandPowerup::Init(const std::shared_ptr<PowerupClass>& connected) {
    Powerup::Init(connected);
    CharacterController* character = Character();
    if (!character) return;
    if (character->Hands.size() < 2) {
        Log::Warning("powerups", "'" + character->gameObject().name + "' has no second hand to lift with");
        return;
    }
    CharacterController::Hand& second = character->Hands[1];
    second.avaible = true;
    const LiftObject* held = character->InstanciedLiftObject.Get();
    // With nothing held, the second hand gets a null object but stays available.
    character->ChangeLiftObject(held ? held->ObjectInfo : nullptr, second);
}

void DoubleHandPowerup::Finished() {
    if (finished()) return;
    CharacterController* character = Character();
    // With two overlapping activations, the first to end skips this block and the second clears
    // the hand.
    if (character && character->Hands.size() >= 2 && !OtherActivationRunning<DoubleHandPowerup>()) {
        CharacterController::Hand& second = character->Hands[1];
        second.avaible = false;
        character->ChangeLiftObject(nullptr, second);
    }
    Powerup::Finished();
}

}  // namespace bq
