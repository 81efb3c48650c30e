/*
 * A value type for four-float arithmetic that treats w like the other components in its operators,
 * length, dot product and blend. Nothing here divides by w, so turning a homogeneous result into a
 * 3D point is left to the caller. Mathf arrives through vector3.h, so that include has to stay
 * even if the Vector3 conversions go.
 */
#pragma once
// Homogeneous points and plain four-float tuples (shader parameters, clip-space results).

#include <cmath>
#include <glm/vec4.hpp>

#include "platform/math/vector3.h"

namespace bq {

// A 4D vector of floats; equality is approximate like Vector3's.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // By the usual homogeneous convention w is 1 for a point, which a matrix may translate, and 0
    // for a direction.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    // w counts too, so a point and a direction with the same x, y and z differ.
    constexpr bool operator==(Vector4 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector4 o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Scales by the length over all four components, which is not a perspective divide.
    Vector4 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

    // Drops w as it is: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 xyz() const { return {x, y, z}; }
    glm::vec4 ToGlm() const { return {x, y, z, w}; }
    static Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace bq
