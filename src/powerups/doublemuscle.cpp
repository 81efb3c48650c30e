/*
 * Sets the character's muscle multiplier to 2 at the start and back to 1 at the end, applying each
 * change at once, and sizes the particle field from the body shape in between.
 */
#include "powerups/doublemuscle.h"

#include "character/character_controller.h"
#include "platform/runtime/transform.h"

namespace bq {

void Doublemuscle::Init(const std::shared_ptr<PowerupClass>& connected) {
    Powerup::Init(connected);
    if (CharacterController* character = Character()) {
        character->MuscleMultiplierBoost = 2;
        character->ApplyMuscleMultiplier();
    }
}

void Doublemuscle::InheritUpdate() {
    const CharacterController* character = Character();
    if (!character || !particleField) return;
    const float s = ParticleScale(character->BodyShapeWeight);
    particleField->SetLocalScale({s, s, s});
}

void Doublemuscle::Finished() {
    // Comes before the undo, so that a repeated call cannot reset the boost again.
    if (finished()) return;
    if (CharacterController* character = Character(); character && !OtherActivationRunning<Doublemuscle>()) {
        character->MuscleMultiplierBoost = 1;
        character->ApplyMuscleMultiplier();
    }
    Powerup::Finished();
}

float Doublemuscle::ParticleScale(float bodyShapeWeight) {
    // 1.3 - 0.7 in single precision, as the field's authored range gives it.
    constexpr float kRange = 1.3f - 0.7f;
    // Linear and not clamped: weight 70 gives 0.7 + 0.6 * 30 / 120 = 0.85, and weights above 100
    // fall below 0.7.
    return 0.7f + kRange * (100.0f - bodyShapeWeight) / 120.0f;
}

}  // namespace bq
