#pragma once
// The button of every watch-an-advertisement action.

#include "platform/math/vector3.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class GameObject;

// A button that plays a rewarded advertisement for the screen it sits on: it shows a loading
// icon and ignores clicks while no rewarded ad is ready, and pulses gently while shown to
// draw the eye. Level-gated ones register with the HUD, which shows them only from the
// facade's `ShowRewardedButtonsAfterLevel` on and only while `hide` is clear.
class RewardedButton : public Component {
  public:
    Ref<Button> button;               // designer: the clickable button
    Ref<GameObject> LoadingIcon;      // designer: shown while no rewarded ad is ready
    Action<> OnClick;                 // designer: the screen's rewarded action
    bool hide = false;                // designer: the HUD keeps the button hidden
    bool EffectedByMinLevel = false;  // designer: shown only from the rewarded-button level on
    Vector3 defScale;                 // the scale before any pulse

    // Raises OnClick (the button's click runs it).
    void Click();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool scaleTaken_ = false;
};

}  // namespace bq
