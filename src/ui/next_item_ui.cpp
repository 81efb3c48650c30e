/*
 * Presents the weight on offer and keeps its buy button in step with the player's money. SetItem
 * writes what changes with the weight, while Update refreshes the gain, tint and affordability
 * each frame.
 */
#include "ui/next_item_ui.h"

#include "core/game_manager.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"
#include "ui/buy_button.h"
#include "ui/preview_framing.h"
#include "util/kilo_formatter.h"

namespace bq {

// Must run before the first Update, which writes this colour back to the preview.
void NextItemUI::Awake() {
    if (itemPreview) UiObjectColor = itemPreview->color;
}

void NextItemUI::SetItem(const std::shared_ptr<LiftObjectData>& item) {
    liftObject = item;
    // A null item leaves the old texts standing, but Update and Buy then do nothing.
    if (!item) return;
    if (itemName) itemName->text = item->Id;
    if (itemPreview) ShowModelInPreview(*itemPreview, item->Prefab);
    if (BuyButton && BuyButton->CostText) BuyButton->CostText->text = KiloFormatter::numStr(item->GetCost());
}

void NextItemUI::Update() {
    if (!liftObject) return;
    if (itemMuscleGain) gainShown_.Show(*itemMuscleGain, liftObject->GetMuscleGain());
    if (itemPreview) itemPreview->color = UiObjectColor;
    if (BuyButton && BuyButton->gameObject().activeInHierarchy() && BuyButton->button) {
        // With no game manager the money counts as 0, so a weight with a price cannot be pressed.
        const double money = GameManager::instance ? GameManager::instance->TotalCurrency() : 0.0;
        BuyButton->button->interactable = money >= static_cast<double>(liftObject->GetCost());
    }
}

void NextItemUI::Buy(bool rewarded) {
    if (liftObject) liftObject->BuyObject(rewarded, "Ingame");
}

}  // namespace bq
