/*
 * Takes a read-only snapshot of the powerup state as JSON. The three lists come from the
 * PowerupManager and the offer from the UIManager, independently, so one can be filled in while
 * the other is missing. The ordered JSON type keeps keys in the order they are written here.
 */
#include "powerups/view/powerups_dump.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"
#include "powerups/view/powerup_button.h"
#include "powerups/view/powerup_offer.h"
#include "ui/ui_manager.h"

namespace bq {

nlohmann::ordered_json PowerupsDump() {
    using Json = nlohmann::ordered_json;
    Json active = Json::array();
    Json catalogue = Json::array();
    Json buttons = Json::array();
    if (const PowerupManager* manager = PowerupManager::instance.Get()) {
        for (const Powerup* running : manager->RunningPowerups()) {
            // A running powerup without a catalogue entry is still listed, under an empty name.
            active.push_back({{"name", running->connectedClass ? running->connectedClass->powerupName : ""},
                              {"timer", running->Timer},
                              {"paused", running->pause}});
        }
        for (const auto& entry : manager->Powerups) {
            // Null entries are skipped, so a row's position can differ from the catalogue index:
            // A, null, B gives B row 1, not 2.
            if (!entry) continue;
            catalogue.push_back({{"name", entry->powerupName},
                                 {"timer", entry->timer},
                                 {"level", entry->ShowPowerupPopupAfterLevel},
                                 {"usedAmount", entry->usedAmount},
                                 {"freeUsedAmount", entry->freeUsedAmount},
                                 {"popupShowed", entry->popupShowed}});
        }
        for (const Ref<GameObject>& object : manager->PowerupButtons) {
            // A destroyed object, or one without the component or its entry, yields no row, so
            // this list can be shorter than PowerupButtons.
            const PowerupButton* button = object ? object->GetComponent<PowerupButton>() : nullptr;
            if (!button || !button->ConnectedPowerup) continue;
            // A hidden button is reported as not interactable, even if both of its own flags would
            // allow a press.
            const bool visible = object->activeInHierarchy();
            buttons.push_back({{"name", button->ConnectedPowerup->powerupName},
                               {"visible", visible},
                               {"interactable", visible && button->canInteract && button->button &&
                                                    button->button->interactable},
                               {"free", button->ConnectedPowerup->freeUsedAmount > 0}});
        }
    }
    Json offer = nullptr;
    if (const UIManager* ui = UIManager::instance.Get(); ui && ui->powerupOffer) {
        const PowerupOffer& popup = *ui->powerupOffer;
        // The popup keeps its entry after closing, so the entry alone does not prove an open
        // offer; visibility is checked too.
        if (popup.gameObject().activeInHierarchy() && popup.powerup) offer = popup.powerup->powerupName;
    }
    return Json{{"active", std::move(active)},
                {"catalogue", std::move(catalogue)},
                {"buttons", std::move(buttons)},
                {"offer", std::move(offer)}};
}

}  // namespace bq
