#pragma once
// The one-time skip offer window.

#include <memory>

#include "ads/rewarded_result.h"
#include "core/skip_offer_screen.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class LiftObjectData;
class Preview3D;
class RewardedButton;
class Text;

// Shows the trigger weight beside the weight two places on; watching a rewarded ad gives the
// offered weight (selected and equipped) and the one between them (owned, not selected). The
// decline button appears a few seconds after it opens (remote "NoThanksButtonDelay", read at
// each showing); timed interstitials wait while it is open. A failed or skipped ad leaves it
// open and usable.
class ObjectSkipOffer : public Component {
    std::shared_ptr<LiftObjectData> CurrentLiftObject;  // the trigger weight shown
    std::shared_ptr<LiftObjectData> OfferLiftObject;    // the weight offered

  public:
    Ref<Preview3D> CurrentLiftImage;  // designer
    Ref<Preview3D> OfferLiftImage;    // designer
    Ref<Text> CurrentLiftName;        // designer
    Ref<Text> OfferLiftName;          // designer
    Ref<Text> CurrentLiftMuscle;      // designer
    Ref<Text> OfferLiftMuscle;        // designer

  private:
    std::shared_ptr<LiftObjectData> middleLiftObject;  // the weight between the two

  public:
    Ref<Button> NoThanksButton;         // designer: the decline button, hidden until its delay
    Ref<RewardedButton> WatchAdButton;  // designer: the watch-an-ad button

    // Fills the window with both weights and opens it.
    void ShowOffer(const std::shared_ptr<LiftObjectData>& current,
                   const std::shared_ptr<LiftObjectData>& offered);
    // The decline button: closes the window; the offer stays used up.
    void NoThanks();
    // The watch button: the rewarded purchase of the offered weight.
    void GrabOffer();
    void ShowNoThanksButton();

    // The weight on offer while the window is open, else nullptr.
    std::shared_ptr<LiftObjectData> Showing() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void SetButtonsInteractable(bool interactable);
    // The window's own handler of the ad's result (before the offered weight's own).
    void OnReward(RewardedResult::Result result);

    bool adRunning_ = false;  // the watch button's ad is under way: a second press starts none
};

// The window as the game manager's schedule sees it.
class ObjectSkipOfferScreen : public SkipOfferScreen {
  public:
    explicit ObjectSkipOfferScreen(Ref<ObjectSkipOffer> window) : window_(std::move(window)) {}
    void ShowOffer(const std::shared_ptr<LiftObjectData>& current,
                   const std::shared_ptr<LiftObjectData>& offered) override {
        if (window_) window_->ShowOffer(current, offered);
    }

  private:
    Ref<ObjectSkipOffer> window_;
};

}  // namespace bq
