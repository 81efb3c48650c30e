/*
 * Connects a powerup button to the versus mode: press outcomes go to the mode, and the mode can
 * swap the offered entry, hide the button or read the running powerup.
 */
#include "versus/view/rematch_powerup_button.h"

#include "platform/runtime/game_object.h"
#include "powerups/powerup.h"
#include "powerups/view/powerup_button.h"
#include "versus/versus_match.h"

namespace bq {

void RematchPowerupButton::Start() {
    if (!button) return;
    Ref<VersusMatch> mode = versus;
    // The handler holds its own reference to the mode, not this component, and tests it at every
    // outcome.
    button->Status += [mode](bool granted) {
        if (mode) mode->RematchPowerupStatus(granted);
    };
}

void RematchPowerupButton::Offer(const std::shared_ptr<PowerupClass>& entry) {
    if (!button) return;
    // Hidden first, so the showing work draws the new entry.
    gameObject().SetActive(false);
    button->ConnectedPowerup = entry;
    gameObject().SetActive(true);
}

void RematchPowerupButton::Hide() {
    gameObject().SetActive(false);
}

Ref<Powerup> RematchPowerupButton::ActivePowerup() const {
    return button ? button->ActivePowerup : Ref<Powerup>();
}

}  // namespace bq
