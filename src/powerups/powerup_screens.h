#pragma once
// What the powerup rules need from the HUD: its side buttons and its offer popup.

#include <memory>

#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"

namespace bq {

class GameObject;

// The HUD's half of the powerup offers. The rules in PowerupManager decide when a popup shows
// and which side buttons exist; the screens that draw them implement this and are handed to
// the manager by the scene, so the rules never reach into the interface's code.
class PowerupScreens {
  public:
    virtual ~PowerupScreens() = default;

    // The game is in play (the in-game HUD is on): the offer rotation waits for it.
    virtual bool InPlay() const = 0;
    // The offer popup is open.
    virtual bool OfferShown() const = 0;
    // Opens the offer popup for the entry (which marks the entry introduced and saves).
    virtual void ShowOffer(const std::shared_ptr<PowerupClass>& entry) = 0;
    // The entry the popup offered last, or nullptr; it stays set after the popup closes.
    virtual std::shared_ptr<PowerupClass> OfferedLast() const = 0;
    // A new side button for the entry, made hidden under the button holder; nullptr when the
    // HUD has none to make.
    virtual Ref<GameObject> MakeSideButton(const std::shared_ptr<PowerupClass>& entry) = 0;
};

}  // namespace bq
