#pragma once
// The HUD's mark of a running powerup.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Powerup;
class Text;
class Transform;

// One per running powerup, under the HUD's ActivePowerupHolder: the powerup's icon and the
// whole seconds it has left. It goes when its powerup ends, within a frame; it holds only a
// weak handle, so a powerup already removed counts as ended.
class ActivePowerupIdenticator : public Component {
  public:
    Ref<Powerup> connectedPowerup;  // the running powerup
    Ref<Text> Time;                 // designer: whole seconds left
    Ref<Transform> visualPoint;     // designer: where the icon copy goes

    void OnEnable() override;
    void Update() override;

  private:
    // Shows the seconds left; false once the powerup has ended.
    bool ShowTimeLeft();
};

}  // namespace bq
