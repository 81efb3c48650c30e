#pragma once
// The paid-purchase button of the HUD panels, the shop and the upgrade rows.

#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class Text;

// A button that buys something with money. The owner writes the price into CostText and sets
// the button's interactable state from the money every frame; OnClick is wired to the owner's
// paid action.
class BuyButton : public Component {
  public:
    Ref<Text> CostText;  // the price, written by the owner
    Ref<Button> button;  // the clickable button; the owner sets its interactable state
    Action<> OnClick;    // the owner's paid action

    // Raises OnClick (the button's click runs it).
    void Click();
};

}  // namespace bq
