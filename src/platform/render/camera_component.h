#pragma once
// The scene's view: a camera placed by its object's transform.

#include "platform/math/camera.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

// A camera in the scene. Its pose is its object's world position and rotation (looking along
// the transform's forward) and its pixel size is the runtime's screen, both read at the moment
// of each call, so a projection made after the camera rig moved uses the new pose. The first
// camera that awakes with `isMain` becomes `main`, the view the game projects world points
// through and the desktop renderer draws from.
class CameraComponent : public Component {
  public:
    // The main camera; empty until one awakes (and again once it is destroyed).
    static inline Ref<CameraComponent> main;

    bool isMain = true;                      // designer: may become `main`
    float fieldOfView = 60.0f;               // vertical, degrees
    float nearClipPlane = 0.3f;              // world units
    float farClipPlane = 1000.0f;            // world units
    Color backgroundColor = Color::black();  // cleared to before the sky is drawn

    void Awake() override;
    void OnDestroy() override;

    // The maths camera at this moment: transform pose, lens and screen size.
    Camera camera() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // x, y in pixels from the bottom-left corner, z the depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const { return camera().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return camera().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return camera().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return camera().ViewportToWorldPoint(viewport); }
};

}  // namespace bq
