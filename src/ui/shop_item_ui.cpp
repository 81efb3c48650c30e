/*
 * Fills a tile from its item once and then redraws its state every frame. Init picks the flat or
 * the 3D picture, finds the item that must be owned first and registers the button. Update polls
 * the item, its group and the shop's detail box, so a purchase, an equip or a tap elsewhere shows
 * up without any notification. A tap goes through the UI manager to the shop, which passes the
 * item to the detail box that Update compares against.
 */
#include "ui/shop_item_ui.h"

#include <algorithm>
#include <string>

#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"
#include "ui/preview_framing.h"
#include "ui/shop.h"
#include "ui/shop_item_description_box_ui.h"
#include "ui/ui_manager.h"
#include "util/kilo_formatter.h"

namespace bq {

namespace {

// Chosen for game objects, which are switched directly; the template below reaches a widget's
// object through gameObject(). Both skip an empty reference.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void Show(const Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void ShopItemUI::Init(const std::shared_ptr<Unlockable>& item) {
    ConnectedItem = item;
    // A tile given no item is not activated here, and Update leaves it alone.
    if (!item) return;
    if (itemName) itemName->text = item->Id;
    if (itemPrice) itemPrice->text = KiloFormatter::numStr(item->GetCost());

    if (item->Icon) {
        if (IconImage) {
            IconImage->texture = item->Icon;
            IconImage->gameObject().SetActive(true);
        }
        Show(Item3D, false);
    } else if (item->Prefab) {
        Show(IconImage, false);
        if (Preview3D* preview = Item3D.Get()) {
            preview->gameObject().SetActive(true);
            ShowModelInPreview(*preview, item->Prefab);
            preview->color = Color::white();
            // The first render becomes the item's flat picture for the rest of the run, so the
            // detail box and later tiles show it without a model of their own.
            Ref<Preview3D> source = preview;
            // Held weakly so that the preview's handler does not keep the item alive; once the
            // item is gone, the handler does nothing.
            std::weak_ptr<Unlockable> target = item;
            preview->onTargetUpdated += [source, target] {
                if (auto shown = target.lock(); shown && source) shown->Icon = source->texture;
            };
        }
    }

    // Cleared first, so a tile initialised again does not stay locked behind its former
    // predecessor.
    PreviousItem.reset();
    if (ItemGroup* group = item->ConnectedGroup) {
        const auto at = std::find(group->items.begin(), group->items.end(), item);
        // Position of the item in the group. For p = 2 the test 2 - 1 >= 1 holds and items[1]
        // becomes the predecessor; for p = 1 it fails and there is none.
        const auto p = at - group->items.begin();
        // The first two items are never locked: the second is always on offer.
        if (at != group->items.end() && p - 1 >= 1)
            PreviousItem = group->items[static_cast<std::size_t>(p - 1)];
    }

    if (Button) ControlRegistry::Of(runtime()).Register("shop.tile:" + item->Id, *Button);
    gameObject().SetActive(true);
}

void ShopItemUI::SellectItem() {
    if (UIManager::instance && UIManager::instance->Shop) UIManager::instance->Shop->SellectItem(*this);
}

void ShopItemUI::Update() {
    if (!ConnectedItem) return;
    if (PreviousItem && !PreviousItem->Unlocked) {
        Show(ShownMark, false);
        Show(LockedPanel, true);
        Show(UnlockedPanel, false);
        if (Button) Button->interactable = false;
        // Leaves the background and the price and ownership texts as they were; they are set again
        // once the predecessor is owned.
        return;
    }

    const ShopItemDescriptionBoxUI* box = UIManager::instance && UIManager::instance->Shop
                                              ? UIManager::instance->Shop->DescriptionBox.Get()
                                              : nullptr;
    const bool shown = box != nullptr && box->SellectedItem == ConnectedItem;
    // The tile already in the detail box cannot be tapped again, since that would change nothing.
    if (Button) Button->interactable = !shown;
    Show(UnlockedPanel, true);
    Show(LockedPanel, false);
    Show(ShownMark, shown);

    const ItemGroup* group = ConnectedItem->ConnectedGroup;
    const bool equipped =
        ConnectedItem->Unlocked && group != nullptr && group->SellectedItem == ConnectedItem;
    // Equipped wins over shown: a tile that is both takes SellectedColor, and ShownMark still
    // tells that the box shows it.
    if (Background) Background->color = equipped ? SellectedColor : shown ? ShownColor : Color::white();
    if (ConnectedItem->Unlocked) {
        Show(itemPrice, false);
        Show(SellectedText, equipped);
        Show(OwnedText, !equipped);
    } else {
        Show(SellectedText, false);
        Show(OwnedText, false);
        Show(itemPrice, true);
    }
}

}  // namespace bq
