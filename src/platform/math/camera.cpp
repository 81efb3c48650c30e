/*
 * Converts points between world space, viewport fractions and pixels, and builds the matching
 * matrices. Forward projection goes through a ScreenProjection, which rotates the point into
 * camera space, scales it by focal length and aspect, then divides by depth. The way back undoes
 * those steps in reverse through ViewportToLocal, so both directions must keep using the same
 * Focal and aspect.
 */
#include "platform/math/camera.h"

#include <cmath>

namespace bq {

float Camera::aspect() const {
    // A window minimised to nothing must not turn every projection into NaN.
    if (pixelWidth <= 0 || pixelHeight <= 0) return 1.0f;
    return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
}

float Camera::Focal() const {
    // The clamp keeps the tangent finite and above zero; ProjectionMatrix repeats the same limits
    // so that matrices and point projection agree.
    float halfFov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return 1.0f / std::tan(halfFov);
}

// At 90 degrees and 1080x1920 (focal 1, aspect 0.5625), viewport (1, 0.5) at depth 10 gives local
// (5.625, 0, 10).
Vector3 Camera::ViewportToLocal(Vector3 viewport) const {
    float f = Focal();
    float depth = viewport.z;
    float ndcX = viewport.x * 2.0f - 1.0f;
    float ndcY = viewport.y * 2.0f - 1.0f;
    return {ndcX * depth * aspect() / f, ndcY * depth / f, depth};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenProjection(*this).WorldToViewportPoint(world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ScreenProjection(*this).WorldToScreenPoint(world);
}

// Copies what it needs, so later changes to the camera do not reach an existing projection.
Camera::ScreenProjection::ScreenProjection(const Camera& camera)
    : position_(camera.position),
      toLocal_(Quaternion::Inverse(Quaternion::Normalize(camera.rotation))),
      focal_(camera.Focal()),
      aspect_(camera.aspect()),
      width_(static_cast<float>(camera.pixelWidth)),
      height_(static_cast<float>(camera.pixelHeight)) {}

Vector3 Camera::ScreenProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = toLocal_ * (world - position_);
    float depth = local.z;
    // A point exactly in the camera plane has no projection; push it just in front.
    float w = std::fabs(depth) < 1e-7f ? 1e-7f : depth;
    float ndcX = local.x * focal_ / aspect_ / w;
    float ndcY = local.y * focal_ / w;
    // Returns the true depth, not the substituted divisor, so callers can still test its sign.
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, depth};
}

Vector3 Camera::ScreenProjection::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * width_, v.y * height_, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return position + Quaternion::Normalize(rotation) * ViewportToLocal(viewport);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // Pixels are divided by the size here, so an empty window counts as one pixel.
    float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
    float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Matrix4x4 Camera::ViewMatrix() const {
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::one());
    // The flip stands on the left so that it acts after the move into camera space.
    return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.0f), aspect(), nearClipPlane,
                                  farClipPlane);
}

}  // namespace bq
