#pragma once
// The side button that grants a powerup, free or for a rewarded advertisement.

#include <memory>

#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"

namespace bq {

class Button;
class GameObject;
class Image;
class Powerup;
class Text;
class Transform;

// A button for one catalogue entry: its icon, name and duration on the powerup's colour, a
// FREE badge while it has free uses, else an AD badge (with a loading mark while no ad is
// ready). A press grants the powerup at once when free, else through a rewarded ad; the
// outcome goes to `Status`, and on success the button starts the powerup and (by default)
// hides. Whenever it is hidden it re-arms and asks the manager to show it again once the
// powerup's time and the refresh time have passed. Its button's click runs Run().
class PowerupButton : public Component {
  public:
    std::shared_ptr<PowerupClass> ConnectedPowerup;  // the entry it grants
    Ref<Button> button;                              // designer: the clickable button
    Ref<Transform> PowerupVisual;                    // designer: where the icon copy goes
    Ref<Text> PowerupContent;                        // designer, optional: the description
    Ref<Text> TimerText;                             // designer, optional: the duration
    Ref<Text> PowerupName;                           // designer: the name
    Ref<GameObject> Free;                            // designer: badge while it has free uses
    Ref<GameObject> WithAd;                          // designer: badge when an ad is needed
    Ref<Image> background;                           // designer, optional: tinted, with a drop shadow
    bool canInteract = true;                         // a press is accepted
    Action<bool> Status;                             // the outcome of every press (true: grant)
    bool closeOnUse = true;                          // hide after a successful press
    Ref<bq::Powerup> ActivePowerup;                  // the powerup of the last successful press
    Ref<GameObject> ADSLoading;                      // designer: shown while no ad is ready

    // The click: a press while one is under way is ignored.
    void Run();
    // Grants at once with free uses left, else asks for a rewarded ad.
    void ShowRewarded();
    // The outcome of a press: true starts the powerup, false re-arms the button.
    void RewardedCallback(bool status);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The rewarded placement of side buttons: the powerup's name + "_SideButton".
    std::string Placement() const;

  private:
    void ShowEntry();
};

}  // namespace bq
