#pragma once
// 4x4 transforms for the scene graph and the renderer. Column-major like OpenGL, so m.data()
// can be uploaded as is; element access is (row, column).

#include <glm/mat4x4.hpp>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace bq {

// An affine or projective 4x4 matrix of floats wrapping glm::mat4.
struct Matrix4x4 {
    glm::mat4 m{1.0f};

    constexpr Matrix4x4() = default;
    explicit constexpr Matrix4x4(const glm::mat4& g) : m(g) {}

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero() { return Matrix4x4(glm::mat4(0.0f)); }
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // OpenGL-style projection (view space looks down -Z, clip depth -1..1); fov is vertical degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object transform placed at from with its forward (+Z) aimed at to, as for a transform
    // told to look at something; invert it to get a view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());

    float operator()(int row, int column) const { return m[column][row]; }
    float& operator()(int row, int column) { return m[column][row]; }
    Vector4 GetColumn(int i) const { return Vector4::FromGlm(m[i]); }
    Vector4 GetRow(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    const float* data() const { return &m[0][0]; }

    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    Vector4 operator*(Vector4 v) const { return Vector4::FromGlm(m * v.ToGlm()); }
    bool operator==(const Matrix4x4& o) const { return m == o.m; }
    bool operator!=(const Matrix4x4& o) const { return m != o.m; }

    // Full point transform including the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Point transform ignoring the projective row (cheaper, for affine matrices). The sums are
    // grouped as the full product groups them, (x + y) + (z + w), and w's column times 1 is
    // that column to the bit, so the result is the full product's first three to the bit.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {(m[0][0] * p.x + m[1][0] * p.y) + (m[2][0] * p.z + m[3][0]),
                (m[0][1] * p.x + m[1][1] * p.y) + (m[2][1] * p.z + m[3][1]),
                (m[0][2] * p.x + m[1][2] * p.y) + (m[2][2] * p.z + m[3][2])};
    }
    // Direction transform: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    static Matrix4x4 Inverse(const Matrix4x4& a);
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const;
    float determinant() const;

    const glm::mat4& ToGlm() const { return m; }
    static Matrix4x4 FromGlm(const glm::mat4& g) { return Matrix4x4(g); }
};

}  // namespace bq
