#pragma once
// The powerup offer popup.

#include <memory>

#include "platform/math/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"

namespace bq {

class Button;
class Glow;
class Image;
class RewardedButton;
class Text;
class Transform;

// The window that offers one powerup for a rewarded ad: its big visual, "NAME OFFER", the
// description and duration on the powerup's colour with a glowing outline. The decline button
// appears a few seconds after it opens (remote "NoThanksButtonDelay"); timed interstitials wait
// while it is open. A failed or skipped ad leaves it open and usable.
class PowerupOffer : public Component {
  public:
    Ref<Text> PowerupName;                  // designer
    Ref<Text> Timer;                        // designer
    Ref<Text> Description;                  // designer
    Ref<Transform> VisualHolder;            // designer: parent of the large visual
    Ref<bq::Glow> OutlineGlow;              // designer: the glow around the window
    std::shared_ptr<PowerupClass> powerup;  // the entry offered last; stays set after it closes
    Ref<Image> Background;                  // designer: with a drop shadow
    Ref<Image> Header;                      // designer: with a drop shadow
    Ref<Button> NoThanksButton;             // designer: the decline button
    Ref<RewardedButton> WatchAdButton;      // designer: the watch-an-ad button

    // Fills the window for the entry, opens it and marks the entry introduced (saved).
    void ShowPowerupOffer(const std::shared_ptr<PowerupClass>& entry);
    void ShowNoThanksButton();
    // The decline button: saves and closes.
    void NoThanks();
    // The watch button: the ad, then the powerup and the window closes; a failed or skipped ad
    // makes both buttons usable again.
    void GrabOffer();

    // The rewarded placement of the popup: the powerup's name + "_OfferPopup".
    std::string Placement() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetButtonsInteractable(bool interactable);

    bq::Color ShadowColor;    // the darker shade of the powerup's colour
    bq::Color Color;          // the powerup's colour
    bool adRunning_ = false;  // the watch button's ad is under way: a second press starts none
};

}  // namespace bq
