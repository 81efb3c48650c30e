/*
 * Turns the current frame's touches into movement of the rig and keeps nothing between frames. The
 * required finger counts, two for the zoom and one for the turn, mean that a single frame can
 * satisfy at most one gesture.
 */
#include "character/camera_gestures.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/runtime/transform.h"

namespace bq {

bool CameraGestures::PinchZoom(const Input& input, const CameraGestureRig& rig) {
    if (input.touchCount() != 2 || rig.position == nullptr || rig.center == nullptr) return false;
    const Touch& a = input.GetTouch(0);
    const Touch& b = input.GetTouch(1);
    const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = Vector2::Distance(a.position, b.position);
    // Positive when the fingers move together, which moves the camera away.
    const float d = before - now;
    if (std::fabs(d) <= kDeadZone) return false;
    const Vector3 candidate = rig.position->localPosition() + rig.direction * d * rig.zoomSpeed;
    const float distance = Vector3::Distance(rig.center->localPosition(), candidate);
    // A step that would reach a limit is refused whole, not shortened: with a default distance of
    // 10, candidates at 5 or less or at 20 or more leave the camera where it was.
    if (distance <= 0.5f * rig.defaultDistance || distance >= 2.0f * rig.defaultDistance) return false;
    rig.position->SetLocalPosition(candidate);
    return true;
}

void CameraGestures::DragTurn(const Input& input, const CameraGestureRig& rig, float deltaTime) {
    if (input.touchCount() != 1 || rig.center == nullptr) return;
    const Touch& touch = input.GetTouch(0);
    const float dx = touch.deltaPosition.x;
    if (touch.phase != TouchPhase::Moved || std::fabs(dx) <= kDeadZone) return;
    rig.center->Rotate(Vector3{0, dx * rig.rotationSpeed * deltaTime, 0}, Space::Self);
}

}  // namespace bq
