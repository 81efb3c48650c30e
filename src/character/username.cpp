#include "character/username.h"

#include "platform/math/quaternion.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/transform.h"

namespace bq {

void Username::LateUpdate() {
    CameraComponent* camera = CameraComponent::main.Get();
    if (!camera) return;
    // A text is read looking along its forward, so the forward points from the camera to it.
    const Vector3 away = transform().position() - camera->transform().position();
    if (away.SqrMagnitude() < 1e-12f) return;
    transform().SetRotation(Quaternion::LookRotation(away, Vector3::up()));
}

}  // namespace bq
