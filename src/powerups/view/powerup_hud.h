#pragma once
// The HUD's side of the powerup offers, for the rules in PowerupManager.

#include <memory>

#include "powerups/powerup_screens.h"

namespace bq {

class PowerupManager;
class UIManager;

// Reaches the side buttons, the indicators and the offer popup through the HUD's registry:
// side buttons are copies of `PowerupButtonPrefab` under `PowerupButtonHolder` (each also a
// driver control "powerup.button:NAME"), indicators copies of `ActivePowerupIdenticatorRef`
// under `ActivePowerupHolder`, the popup is `powerupOffer`.
class PowerupHud : public PowerupScreens {
  public:
    // Hands a HUD to the manager and adds the indicator of every powerup it starts.
    static void Attach(PowerupManager& manager);

    bool InPlay() const override;
    bool OfferShown() const override;
    void ShowOffer(const std::shared_ptr<PowerupClass>& entry) override;
    std::shared_ptr<PowerupClass> OfferedLast() const override;
    Ref<GameObject> MakeSideButton(const std::shared_ptr<PowerupClass>& entry) override;
};

}  // namespace bq
