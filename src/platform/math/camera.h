#pragma once
// The maths of a perspective camera: where world points land on screen and back. It is plain
// data; the runtime's camera component copies its transform and the screen size into it.

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace bq {

// A perspective camera at a position, looking along its rotation's forward (+Z).
class Camera {
  public:
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    int pixelWidth = 1080;         // screen pixels; a portrait phone until the front end says otherwise
    int pixelHeight = 1920;

    float aspect() const;
    Vector3 forward() const { return rotation * Vector3::forward(); }
    Vector3 up() const { return rotation * Vector3::up(); }
    Vector3 right() const { return rotation * Vector3::right(); }

    // x, y in pixels from the bottom-left corner; z is the depth along forward in world units,
    // negative for points behind the camera (whose x, y are then mirrored and meaningless).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // As WorldToScreenPoint, with x, y in 0..1 across the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world point at screen pixel (x, y) and depth z along forward.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The world point at viewport (x, y) in 0..1 and depth z along forward.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // World to view space in the OpenGL convention (view space looks down -Z), so that
    // ProjectionMatrix() * ViewMatrix() is what a GL renderer needs. The flip of Z mirrors
    // the scene, so a renderer must treat clockwise world-space triangles as front faces.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Projects many points through one camera, its rotation's inverse, focal length and aspect
    // worked out once; WorldToScreenPoint gives exactly the camera's own values.
    class ScreenProjection {
      public:
        explicit ScreenProjection(const Camera& camera);
        Vector3 WorldToScreenPoint(Vector3 world) const;
        Vector3 WorldToViewportPoint(Vector3 world) const;

      private:
        Vector3 position_;
        Quaternion toLocal_;
        float focal_;
        float aspect_;
        float width_;
        float height_;
    };

  private:
    Vector3 ViewportToLocal(Vector3 viewport) const;
    // 1 / tan(fov / 2): how far the screen's top edge is from the centre per unit of depth.
    float Focal() const;
};

}  // namespace bq
