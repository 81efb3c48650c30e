#pragma once
// One row of the upgrades panel.

#include <memory>
#include <string>

#include "ads/rewarded_result.h"
#include "character/character_controller.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class BuyButton;
class GameObject;
class RewardedButton;
class Text;

// A row of the upgrades panel for one of the player character's upgrades: its name, current
// value and value after the next level, with a paid and a rewarded button for the next level,
// or the maximum marker once the upgrade is at its top level.
class Upgrade : public Component {
  public:
    std::shared_ptr<CharacterController::Upgrade> connectedUpgrade;  // bound each time the row is shown
    std::string UpgradeName;                                         // designer: the upgrade this row is for
    Ref<Text> UpgradeNameText;                                       // the upgrade's name
    Ref<Text> UgradeValue;                                           // current value, two decimals
    Ref<Text> UpgradeValueNext;              // value after the next level, two decimals
    Ref<bq::BuyButton> BuyButton;            // paid level; its cost text shows the price
    Ref<bq::RewardedButton> RewardedButton;  // level for a rewarded advertisement
    Ref<GameObject> Max;                     // maximum-level marker; may be absent
    Ref<GameObject> CurrentValueMaxHolder;   // where the current value sits at the maximum
    Ref<GameObject> CurrentValueHolder;      // holder of the current value

    // The row's buttons: the next level for money (false) or for a rewarded ad (true).
    void UpgradeNow(bool isRewarded);
    // The outcome of a press: on success the level goes up; the upgrades are saved either way.
    void ResultCallback(RewardedResult::Result result);

    void OnEnable() override;
    void Update() override;
};

}  // namespace bq
