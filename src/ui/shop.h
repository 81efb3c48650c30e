#pragma once
// The shop window.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"

namespace bq {

class GameObject;
class Image;
class ItemGroup;
class ScrollView;
class ShopItemDescriptionBoxUI;
class ShopItemUI;

// The full-screen shop: one page of item tiles per item group in a scroll view, and a detail
// box for the tile the player tapped. A group's tiles are made the first time its page is
// shown and kept for the rest of the run; switching pages hides the other pages' tiles.
class Shop : public Component {
  public:
    // The tiles made for one group, in the group's item order.
    struct ShopPage {
        std::shared_ptr<ItemGroup> itemGroup;
        std::vector<Ref<ShopItemUI>> GeneratedShopItemUis;
    };

    std::vector<ShopPage> GeneratedPages;          // pages built so far
    Template ItemUIReference;                      // template of one tile
    Ref<ScrollView> ScrollRect;                    // its content holds the tiles
    Ref<Image> Background;                         // tinted with the group's colour
    Ref<GameObject> ShopContainer;                 // parent of every tile (the scroll content)
    Ref<ShopItemDescriptionBoxUI> DescriptionBox;  // the detail box

    // The shop button and the close control: opens the window on the first group's page
    // (closing any other open page), or hides it.
    void OpenCloseShop();
    // Shows the page of the group named GroupName, building it the first time, shows the
    // group's equipped item in the detail box and scrolls to its tile. An unknown name is
    // logged and changes nothing.
    void ChangePage(const std::string& GroupName);
    // Shows the tile's item in the detail box.
    void SellectItem(ShopItemUI& item);
    // The group whose page shows (or showed last); empty before the first page.
    const std::string& CurrentPage() const { return currentPage_; }

  private:
    ShopPage* FindPage(const std::string& groupName);
    ShopPage& BuildPage(const std::shared_ptr<ItemGroup>& group);
    void ScrollTo(const ShopItemUI& tile);

    std::string currentPage_;
};

}  // namespace bq
