/*
 * Connects the powerup manager to whatever HUD the current UIManager holds. Attach installs the
 * screens object and a start handler; from then on the manager can ask about play and open offers,
 * request popups and side buttons, and its start event produces indicators. No HUD reference is
 * kept here: each call looks the UIManager up again, so a missing or replaced HUD is dealt with at
 * that moment, by a false, empty or null answer or by doing nothing beyond a warning.
 */
#include "powerups/view/powerup_hud.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"
#include "powerups/view/active_powerup_identicator.h"
#include "powerups/view/powerup_button.h"
#include "powerups/view/powerup_offer.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "powerups";

}  // namespace

// Call once per manager: += adds a handler each time, so a second call would give each started
// powerup two indicators.
void PowerupHud::Attach(PowerupManager& manager) {
    manager.screens = std::make_shared<PowerupHud>();
    manager.PowerupStarted += [](Powerup& running) {
        UIManager* ui = UIManager::instance.Get();
        if (!ui || !ui->ActivePowerupIdenticatorRef || !ui->ActivePowerupHolder) return;
        GameObject* copy = running.scene().Instantiate(ui->ActivePowerupIdenticatorRef,
                                                       &ui->ActivePowerupHolder->transform());
        auto* indicator = copy ? copy->GetComponent<ActivePowerupIdenticator>() : nullptr;
        if (!indicator) {
            Log::Warning(kModule, "the indicator template has no ActivePowerupIdenticator");
            return;
        }
        // Set before activation, so work triggered by showing the copy already finds its powerup.
        indicator->connectedPowerup = &running;
        copy->SetActive(true);
    };
}

bool PowerupHud::InPlay() const {
    const UIManager* ui = UIManager::instance.Get();
    return ui && ui->IngameCanvas && ui->IngameCanvas->enabled();
}

bool PowerupHud::OfferShown() const {
    const UIManager* ui = UIManager::instance.Get();
    // activeInHierarchy takes the parents into account: a popup left active under a hidden parent
    // counts as not shown.
    return ui && ui->powerupOffer && ui->powerupOffer->gameObject().activeInHierarchy();
}

void PowerupHud::ShowOffer(const std::shared_ptr<PowerupClass>& entry) {
    UIManager* ui = UIManager::instance.Get();
    if (!ui || !ui->powerupOffer) {
        Log::Warning(kModule,
                     "no offer popup to show '" + (entry ? entry->powerupName : std::string()) + "' in");
        return;
    }
    // The popup ignores a null entry and keeps its previous contents.
    ui->powerupOffer->ShowPowerupOffer(entry);
}

std::shared_ptr<PowerupClass> PowerupHud::OfferedLast() const {
    const UIManager* ui = UIManager::instance.Get();
    return ui && ui->powerupOffer ? ui->powerupOffer->powerup : nullptr;
}

// The copy comes back hidden and the caller has to show it. An empty Ref means the HUD, template,
// holder, entry or PowerupButton component was missing.
Ref<GameObject> PowerupHud::MakeSideButton(const std::shared_ptr<PowerupClass>& entry) {
    UIManager* ui = UIManager::instance.Get();
    if (!ui || !ui->PowerupButtonPrefab || !ui->PowerupButtonHolder || !entry) return {};
    GameObject* copy = ui->PowerupButtonHolder->scene().Instantiate(ui->PowerupButtonPrefab,
                                                                    &ui->PowerupButtonHolder->transform());
    auto* button = copy ? copy->GetComponent<PowerupButton>() : nullptr;
    if (!button) {
        Log::Warning(kModule, "the side button template has no PowerupButton");
        // Without this the unusable copy would stay under the holder.
        if (copy) copy->scene().Destroy(copy);
        return {};
    }
    // The template is stored hidden: the copy's showing work waits for its entry.
    copy->SetActive(false);
    button->ConnectedPowerup = entry;
    copy->name = "PowerupButton_" + entry->powerupName;
    if (button->button) {
        ControlRegistry::Of(copy->scene().runtime())
            .Register("powerup.button:" + entry->powerupName, *button->button);
    }
    return copy;
}

}  // namespace bq
