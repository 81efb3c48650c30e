#pragma once
// The shop's detail box.

#include <memory>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class BuyButton;
class Button;
class GameObject;
class Image;
class Text;
class Unlockable;

// The box beside the shop's tiles showing the tapped item: picture, name, description and
// price, with the purchase controls while it is not owned, and the equip button (or the
// "equipped" note) once it is.
class ShopItemDescriptionBoxUI : public Component {
  public:
    Ref<Text> itemName;                         // the item's Id
    Ref<Text> itemDescription;                  // its shop description
    Ref<Image> ItemIcon;                        // its flat picture
    Ref<bq::Button> EquipButton;                // equips an owned item
    Ref<GameObject> AlreadyEquippedText;        // shown for the equipped item
    Ref<bq::BuyButton> BuyButton;               // paid purchase, with the price
    Ref<GameObject> NotBuyed;                   // holds the purchase controls
    std::shared_ptr<Unlockable> SellectedItem;  // the item shown; none until a page opened

    // Shows `item`.
    void SetItem(const std::shared_ptr<Unlockable>& item);
    // The equip button: selects the shown item in its group, if it is owned.
    void Equip();
    // The buy buttons: buys the shown item for "Shop", with money or by a rewarded ad.
    void Buy(bool rewarded);

    void Update() override;
};

}  // namespace bq
