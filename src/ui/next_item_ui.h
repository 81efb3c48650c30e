#pragma once
// A HUD panel offering a weight to buy.

#include <memory>

#include "platform/math/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "ui/shown_integer.h"

namespace bq {

class BuyButton;
class LiftObjectData;
class Preview3D;
class Text;

// A HUD panel that offers one weight: its name, its muscle per lift, a 3D preview and a paid
// buy button with the price (and, in the scene, a rewarded button). The HUD gives it the
// weight to show; a press buys it "Ingame".
class NextItemUI : public Component {
  public:
    Ref<Text> itemName;                          // the weight's Id
    Ref<Text> itemMuscleGain;                    // its muscle per lift, plain decimal
    Ref<Preview3D> itemPreview;                  // 3D preview of its model
    std::shared_ptr<LiftObjectData> liftObject;  // the weight shown; none until the HUD sets one
    Ref<bq::BuyButton> BuyButton;                // paid purchase; may be absent
    Color UiObjectColor = Color::white();        // the preview's colour, taken at creation

    void Awake() override;
    void Update() override;

    // Shows `item`: name, price, preview.
    void SetItem(const std::shared_ptr<LiftObjectData>& item);
    // Buys the shown weight, with money or through a rewarded advertisement.
    void Buy(bool rewarded);

  private:
    ShownInteger gainShown_;
};

}  // namespace bq
