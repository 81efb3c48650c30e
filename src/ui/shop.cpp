/*
 * Shows and hides the shop and keeps one set of tiles per item group. Opening hides the pages
 * listed in the UI manager, lists this window instead and goes to the first group's page through
 * ChangePage. ChangePage hides the container's children, then shows a cached page or has BuildPage
 * make one. It ends by handing the group's selected item to the detail box and scrolling to that
 * item's tile. A tapped tile takes a shorter path: SellectItem only changes the detail box, not
 * the group's selection.
 */
#include "ui/shop.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/services/analytics_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/shop_item_description_box_ui.h"
#include "ui/shop_item_ui.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// Gives -1 when there is no game manager, so the analytics event is still sent.
int Level() {
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

}  // namespace

void Shop::OpenCloseShop() {
    GameObject& window = gameObject();
    if (window.activeSelf()) {
        // Closing only hides: the window stays listed as the open page.
        window.SetActive(false);
        PlaySound(runtime(), "close");
        return;
    }
    PlaySound(runtime(), "open");
    AnalyticsClient::Event("Shop_Page_Opened", Level());
    if (UIManager* ui = UIManager::instance.Get()) {
        // After a close this window may itself still be in the list, so the loop can hide it too.
        // That is why SetActive(true) comes after the loop.
        for (const Ref<GameObject>& page : ui->OpenedPages) {
            if (page) page->SetActive(false);
        }
        ui->OpenedPages.clear();
        ui->OpenedPages.emplace_back(&window);
    }
    window.SetActive(true);
    GameManager* game = GameManager::instance.Get();
    if (game != nullptr && !game->itemGroups.empty() && game->itemGroups.front() != nullptr) {
        ChangePage(game->itemGroups.front()->ItemGroupName);
    }
}

Shop::ShopPage* Shop::FindPage(const std::string& groupName) {
    for (ShopPage& page : GeneratedPages) {
        // Groups are matched by name, so two groups with the same name would share the first one's
        // page.
        if (page.itemGroup != nullptr && page.itemGroup->ItemGroupName == groupName) return &page;
    }
    return nullptr;
}

Shop::ShopPage& Shop::BuildPage(const std::shared_ptr<ItemGroup>& group) {
    ShopPage page;
    page.itemGroup = group;
    Transform* container = ShopContainer ? &ShopContainer->transform() : &transform();
    for (const auto& item : group->items) {
        if (item == nullptr) continue;
        GameObject* tileObject = ItemUIReference ? scene().Instantiate(ItemUIReference, container) : nullptr;
        ShopItemUI* tile = tileObject != nullptr ? tileObject->GetComponent<ShopItemUI>() : nullptr;
        if (tile == nullptr) {
            Log::Error("ui", "the shop's tile template makes no ShopItemUI: the \"" + group->ItemGroupName +
                                 "\" page stays empty");
            if (tileObject != nullptr) scene().Destroy(tileObject);
            // The same template serves every item, so a failure would repeat for the rest. The
            // page is stored all the same, and later visits find it without another attempt.
            break;
        }
        tile->Init(item);
        page.GeneratedShopItemUis.emplace_back(tile);
    }
    // Growing the vector may move the pages, so a ShopPage pointer or reference taken earlier must
    // not be used after this call.
    GeneratedPages.push_back(std::move(page));
    return GeneratedPages.back();
}

void Shop::ChangePage(const std::string& GroupName) {
    ShopPage* page = FindPage(GroupName);
    // A built page supplies its own group; the game manager is asked only for a page not built
    // yet.
    std::shared_ptr<ItemGroup> group = page != nullptr ? page->itemGroup : nullptr;
    if (group == nullptr && GameManager::instance) group = GameManager::instance->GetItemGroup(GroupName);
    if (group == nullptr) {
        Log::Warning("ui", "shop page \"" + GroupName + "\" names no item group; the page stays");
        return;
    }

    if (ShopContainer) {
        // Must run before BuildPage: Init activates each new tile, and hiding the children
        // afterwards would blank the new page.
        for (Transform* child : ShopContainer->transform().children()) child->gameObject().SetActive(false);
    }
    if (page != nullptr) {
        for (const Ref<ShopItemUI>& tile : page->GeneratedShopItemUis) {
            if (tile) tile->gameObject().SetActive(true);
        }
    } else {
        page = &BuildPage(group);
    }

    currentPage_ = group->ItemGroupName;
    if (Background) Background->color = group->GroupColor;
    if (DescriptionBox) DescriptionBox->SetItem(group->SellectedItem);

    // BuildPage skips null items, so a group with nothing selected matches no tile and the scroll
    // position stays as it was.
    const auto equipped = std::find_if(page->GeneratedShopItemUis.begin(), page->GeneratedShopItemUis.end(),
                                       [&group](const Ref<ShopItemUI>& tile) {
                                           return tile && tile->ConnectedItem == group->SellectedItem;
                                       });
    if (equipped == page->GeneratedShopItemUis.end()) return;
    ScrollTo(**equipped);
}

void Shop::ScrollTo(const ShopItemUI& tile) {
    if (!ScrollRect || !ShopContainer) return;
    RectTransform* content = ShopContainer->GetComponent<RectTransform>();
    if (content == nullptr) return;
    // The tiles were just shown or made: their places are known only after a layout pass.
    Canvas::ForceUpdateCanvases(runtime());
    const Transform& view = ScrollRect->transform();
    const Vector3 contentWorld = content->transform().position();
    const Vector3 tileWorld = tile.transform().position();
    // The second point has the content's x and the tile's y, so in a view that is not rotated only
    // the vertical distance is left. With the content at local y 0 and the tile at -300, offset.y
    // is 0 - (-300) = 300. Scrolled up by 100 they are at 100 and -200, which again gives 300, so
    // the result does not depend on the current scroll.
    const Vector3 offset = view.InverseTransformPoint(contentWorld) -
                           view.InverseTransformPoint(Vector3{contentWorld.x, tileWorld.y, tileWorld.z});
    content->SetAnchoredPosition({offset.x, offset.y});
}

void Shop::SellectItem(ShopItemUI& item) {
    if (DescriptionBox) DescriptionBox->SetItem(item.ConnectedItem);
}

}  // namespace bq
