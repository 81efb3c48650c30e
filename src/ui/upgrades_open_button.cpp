/*
 * Counts the upgrades whose price the player's money covers and shows that count on a badge. The
 * count starts from zero at each Update, so it follows both money and prices.
 */
#include "ui/upgrades_open_button.h"

#include "character/character_controller.h"
#include "core/game_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"

namespace bq {

void UpgradesOpenButton::Update() {
    GameManager* game = GameManager::instance.Get();
    CharacterController* player = game != nullptr ? game->PlayerController() : nullptr;
    int affordable = 0;
    if (player != nullptr) {
        // Upgrades at their top level count too, by the price their tables give.
        for (const auto& upgrade : player->upgrades) {
            if (upgrade != nullptr && static_cast<double>(upgrade->Cost()) <= game->TotalCurrency())
                ++affordable;
        }
    }
    if (Notifier) Notifier->SetActive(affordable > 0);
    // At zero the text is left alone, as the badge is already hidden.
    if (affordable > 0 && NotifierText) countShown_.Show(*NotifierText, affordable);
}

}  // namespace bq
