#pragma once
// One item tile of the shop.

#include <memory>

#include "platform/math/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class GameObject;
class Image;
class Preview3D;
class Text;
class Unlockable;

// A shop tile: the item's picture, name and price, and whether it is locked (the item before
// it is not owned yet), for sale, owned or equipped. Tapping it shows the item in the detail
// box.
class ShopItemUI : public Component {
  public:
    std::shared_ptr<Unlockable> ConnectedItem;  // the item shown
    Ref<Image> Background;                      // white, or SellectedColor when equipped
    Ref<Text> itemName;                         // the item's Id
    Ref<Text> itemPrice;                        // its price, while not owned
    Ref<Text> SellectedText;                    // shown when equipped
    Ref<Text> OwnedText;                        // shown when owned, not equipped
    Ref<GameObject> UnlockedPanel;              // the face of an item on offer
    Ref<GameObject> LockedPanel;                // the face of a locked item
    Ref<Preview3D> Item3D;                      // 3D picture, for items without a flat one
    Ref<Image> IconImage;                       // flat picture
    std::shared_ptr<Unlockable> PreviousItem;   // the item before it in the list; none for the first two
    Color SellectedColor{1.0f, 0.85f, 0.35f};   // background of an equipped tile
    // The tile whose item the detail box shows: its mark (pointing at the box) shows, and a
    // tile that is not the equipped one takes ShownColor, so the player sees which is chosen.
    Ref<GameObject> ShownMark;
    Color ShownColor{0.74f, 0.85f, 1.0f};
    Ref<bq::Button> Button;  // the tile's button

    // Prepares a new tile for `item` and shows it. The tile's button is registered as the
    // control "shop.tile:" + Id.
    void Init(const std::shared_ptr<Unlockable>& item);
    // The tile's button: shows this tile in the shop's detail box.
    void SellectItem();

    void Update() override;
};

}  // namespace bq
