#pragma once
// The virtual camera that keeps the view on the character.

#include "platform/math/vector3.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"

namespace bq {

// A camera rig: after all per-frame work its object moves to the `Follow` target and turns to
// look at the `LookAt` target with world up. Put it on the camera's object (or a parent of
// it). With `damping` above zero the position closes the gap gradually, most of it within
// about that many seconds; the look is always exact, so the target stays centred. A newly
// set follow target is jumped to at once rather than flown to.
class CameraRig : public Component {
  public:
    Ref<Transform> Follow;  // where the camera sits
    Ref<Transform> LookAt;  // what it looks at
    float damping = 0.0f;   // seconds; 0 follows exactly
    Vector3 followOffset;   // world offset from Follow

    void LateUpdate() override;
    // Jumps to the targets now, without damping.
    void SnapToTargets();

  private:
    void Place(float blend);
    Transform* lastFollow_ = nullptr;
};

}  // namespace bq
