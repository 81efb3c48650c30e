/*
 * Moves its object to one target and turns it towards another each LateUpdate, with Place doing
 * both.
 */
#include "platform/render/camera_rig.h"

#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/runtime/runtime.h"

namespace bq {

void CameraRig::LateUpdate() {
    Transform* follow = Follow.Get();
    if (follow != lastFollow_ || damping <= 0.0f) {
        Place(1.0f);
        return;
    }
    const float dt = runtime().time().deltaTime;
    // Depends on elapsed time, not frame count: dt equal to damping closes about 63% of the gap.
    Place(1.0f - std::exp(-dt / damping));
}

void CameraRig::SnapToTargets() {
    Place(1.0f);
}

void CameraRig::Place(float blend) {
    Transform& self = transform();
    Transform* follow = Follow.Get();
    lastFollow_ = follow;
    if (follow) {
        const Vector3 target = follow->position() + followOffset;
        self.SetPosition(Vector3::LerpUnclamped(self.position(), target, blend));
    }
    if (Transform* look = LookAt.Get()) {
        const Vector3 direction = look->position() - self.position();
        // Nearly coincident positions give no direction, so the old rotation stays.
        if (direction.SqrMagnitude() > 1e-12f)
            self.SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
    }
}

}  // namespace bq
