#pragma once
// The button that opens the upgrades panel, with its badge.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "ui/shown_integer.h"

namespace bq {

class GameObject;
class Text;

// The upgrades button's badge: the number of the player's upgrades the money covers, hidden
// when there is none.
class UpgradesOpenButton : public Component {
  public:
    Ref<GameObject> Notifier;  // the badge
    Ref<Text> NotifierText;    // the count on it

    void Update() override;

  private:
    ShownInteger countShown_;
};

}  // namespace bq
