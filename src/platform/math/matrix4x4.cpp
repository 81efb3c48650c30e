/*
 * Builds transforms and projections on top of glm and applies them to points and directions.
 * Translate, Rotate, Scale and LookAt all go through TRS with neutral values for the parts they
 * don't use, so the composition order is decided in one place.
 */
#include "platform/math/matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bq {

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    // Normalised first because mat4_cast yields a pure rotation only for a unit quaternion; a zero
    // one becomes the identity.
    glm::mat4 r = glm::mat4_cast(Quaternion::Normalize(rot).ToGlm());
    glm::mat4 out;
    // Scaling the columns of r equals multiplying by a scale matrix on the right, so scale acts
    // before rotation: with scale.x = 2, local X maps to twice its rotated axis.
    out[0] = r[0] * scale.x;
    out[1] = r[1] * scale.y;
    out[2] = r[2] * scale.z;
    out[3] = glm::vec4(pos.x, pos.y, pos.z, 1.0f);
    return Matrix4x4(out);
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return TRS(v, Quaternion::Identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::zero(), Quaternion::Identity(), v);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspectiveRH_NO(glm::radians(fovDegrees), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return Matrix4x4(glm::orthoRH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    // A point with w = 0 has no finite projection; the factor 0 avoids the division and gives the
    // zero vector for finite inputs.
    float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    // A singular matrix (zero scale) would fill the result with infinities; zero is the safer answer.
    if (glm::determinant(a.m) == 0.0f) return zero();
    return Matrix4x4(glm::inverse(a.m));
}

Matrix4x4 Matrix4x4::transpose() const {
    return Matrix4x4(glm::transpose(m));
}

float Matrix4x4::determinant() const {
    return glm::determinant(m);
}

}  // namespace bq
