#pragma once
// The HUD panel of the weight in the character's hand.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "ui/shown_integer.h"

namespace bq {

class Image;
class LiftObject;
class Preview3D;
class Text;

// The HUD panel that shows the lift object in the player's first hand: its name, its muscle
// per lift, a 3D preview of the held copy and a fill that follows each lift of the main hand,
// with a short pulse when a lift reaches 95 %.
class CurrentItemUI : public Component {
  public:
    Ref<Text> itemName;             // the held item's Id
    Ref<Text> itemMuscleGain;       // its muscle per lift, plain decimal
    Ref<Preview3D> itemPreview;     // 3D preview of the held copy
    Ref<Image> FillImage;           // lift progress, fill amount 0..1
    bool trigger = false;           // a lift is in progress and has not pulsed yet
    Ref<LiftObject> connectedItem;  // the lift object in the character's first hand

    // Shows the lift object just placed in the player's first hand.
    void SetItem(const Ref<LiftObject>& item);

    void Update() override;

  private:
    ShownInteger gainShown_;
};

}  // namespace bq
