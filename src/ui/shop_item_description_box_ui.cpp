/*
 * Holds one chosen item and keeps the purchase and equip controls in step with it. SetItem writes
 * the name, price and description once, while Update reads the picture, ownership and selection
 * again every frame. Equip and Buy therefore refresh nothing themselves: they act on the item or
 * its group, and the next Update shows the outcome.
 */
#include "ui/shop_item_description_box_ui.h"

#include "core/game_manager.h"
#include "core/game_services.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/buy_button.h"
#include "util/kilo_formatter.h"

namespace bq {

void ShopItemDescriptionBoxUI::SetItem(const std::shared_ptr<Unlockable>& item) {
    // A null item leaves the previous one on show, so the box does not go blank for a group with
    // nothing selected.
    if (!item) return;
    if (itemName) itemName->text = item->Id;
    if (BuyButton && BuyButton->CostText) BuyButton->CostText->text = KiloFormatter::numStr(item->GetCost());
    if (itemDescription) itemDescription->text = item->ShopDescription();
    SellectedItem = item;
}

void ShopItemDescriptionBoxUI::Equip() {
    if (SellectedItem && SellectedItem->Unlocked && SellectedItem->ConnectedGroup != nullptr) {
        PlaySound(runtime(), "equip");
        SellectedItem->ConnectedGroup->SellectItem(SellectedItem);
    }
}

void ShopItemDescriptionBoxUI::Buy(bool rewarded) {
    if (SellectedItem) SellectedItem->BuyObject(rewarded, "Shop");
}

void ShopItemDescriptionBoxUI::Update() {
    if (!SellectedItem) return;
    // Read every frame because the icon can arrive late: a shop tile may fill it in from its 3D
    // preview after SetItem has run.
    if (ItemIcon) ItemIcon->texture = SellectedItem->Icon;

    auto show = [](GameObject* object, bool shown) {
        if (object != nullptr) object->SetActive(shown);
    };
    GameObject* equipButton = EquipButton ? &EquipButton->gameObject() : nullptr;
    if (SellectedItem->Unlocked) {
        show(NotBuyed.Get(), false);
        const ItemGroup* group = SellectedItem->ConnectedGroup;
        const bool equipped = group != nullptr && group->SellectedItem == SellectedItem;
        show(AlreadyEquippedText.Get(), equipped);
        show(equipButton, !equipped);
    } else {
        show(AlreadyEquippedText.Get(), false);
        show(equipButton, false);
        show(NotBuyed.Get(), true);
        if (BuyButton && BuyButton->button) {
            const double money = GameManager::instance ? GameManager::instance->TotalCurrency() : 0.0;
            // The price itself is enough: with 500 in hand, a cost of 500 enables the button and
            // 501 disables it. Without a game manager the money counts as 0.
            BuyButton->button->interactable = money >= static_cast<double>(SellectedItem->GetCost());
        }
    }
}

}  // namespace bq
