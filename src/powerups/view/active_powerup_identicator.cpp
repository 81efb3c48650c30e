/*
 * Copies the powerup's icon under the mark when enabled, then refreshes the seconds each frame and
 * destroys the mark once no time is left.
 */
#include "powerups/view/active_powerup_identicator.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/text.h"
#include "powerups/powerup.h"

namespace bq {

void ActivePowerupIdenticator::OnEnable() {
    // The powerup must be connected before the mark is enabled, because the icon is made only
    // here.
    const Powerup* powerup = connectedPowerup.Get();
    if (powerup && powerup->connectedClass && powerup->connectedClass->VisualIcon && visualPoint) {
        if (GameObject* icon = Instantiate(powerup->connectedClass->VisualIcon, visualPoint.Get())) {
            icon->transform().SetLocalPosition(Vector3::zero());
            icon->transform().SetLocalScale(Vector3::one());
            icon->SetActive(true);
        }
    }
    // Fills the label before the first Update; the result is ignored, as Update handles removal.
    ShowTimeLeft();
}

void ActivePowerupIdenticator::Update() {
    if (!ShowTimeLeft()) Destroy(&gameObject());
}

bool ActivePowerupIdenticator::ShowTimeLeft() {
    const Powerup* powerup = connectedPowerup.Get();
    // Zero time counts as ended even before Finished has run.
    if (!powerup || powerup->finished() || !(powerup->Timer > 0)) return false;
    // Truncated toward zero: 29.7 seconds left read 29.
    if (Time) Time->text = std::to_string(static_cast<long long>(powerup->Timer));
    return true;
}

}  // namespace bq
