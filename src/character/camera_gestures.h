#pragma once
// The character's camera gestures: a two-finger pinch zooms, a one-finger drag turns.

#include "platform/math/vector3.h"

namespace bq {

class Input;
class Transform;

// The rig the gestures move, as the character holds it: the follow target slides along the
// direction it had at preparation, within half and twice the distance it had then; the look-at
// target turns about its own up axis.
struct CameraGestureRig {
    Transform* position = nullptr;  // `CameraPosition`
    Transform* center = nullptr;    // `CameraCenter`
    Vector3 direction;              // `camDirection`
    float defaultDistance = 0;      // `DefaultCameraDistance`
    float zoomSpeed = 1;            // `CameraZoomSpeed`
    float rotationSpeed = 1;        // `CameraRotationSpeed`
};

class CameraGestures {
  public:
    CameraGestures() = delete;

    // Finger movement in pixels a gesture must pass before the camera reacts.
    static constexpr float kDeadZone = 5.0f;

    // A pinch of this frame: moves the camera and says whether it did (the character's
    // `zooming`, which keeps the pinch from counting as a tap).
    static bool PinchZoom(const Input& input, const CameraGestureRig& rig);
    // A drag of this frame over `deltaTime` seconds turns the camera.
    static void DragTurn(const Input& input, const CameraGestureRig& rig, float deltaTime);
};

}  // namespace bq
