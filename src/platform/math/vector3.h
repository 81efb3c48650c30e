/*
 * A value type for 3D float arithmetic, the base that the 2D type widens into and the 4D type
 * extends. Operators work on copies, so a vector can safely appear on both sides of a compound
 * assignment. Length-based helpers go through SqrMagnitude or Dot, and those that divide by a
 * computed length first deal with the near-zero case, whereas operator/ leaves that to its caller.
 */
#pragma once
// World-space positions, directions and scales. Left-handed: +X right, +Y up, +Z forward.

#include <cmath>
#include <glm/vec3.hpp>

#include "platform/math/mathf.h"

namespace bq {

// A 3D vector of floats; equality is approximate (within 1e-5) so round trips compare equal.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    // Any index other than 0 or 1 reaches z; there is no range check, so callers keep i within
    // 0..2.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

    // The gap's squared length is tested, so small differences on several axes add up. Equal
    // vectors may still differ in their bits, which rules this out as a match for a bitwise hash.
    constexpr bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector3 o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero for (near) zero vectors instead of NaNs.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: right x up is (1, 0, 0) x (0, 1, 0) = (0, 0, 1),
    // which is forward, and swapping them gives back. Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float dist = d.Magnitude();
        // The zero test matters for a negative step, which fails the first test and would then
        // divide by a zero distance.
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + d / dist * maxDistanceDelta;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector3 from, Vector3 to) {
        // The product of both lengths, so neither input needs to be a unit vector: (1, 0, 0) and
        // (0, 2, 0) give 0 / 2 and so 90 degrees. A near-zero input has no direction and counts as
        // 0 degrees.
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.SqrMagnitude();
        // Squares are compared so that the root is taken only when v must shrink: (3, 4, 0)
        // limited to 2 has 25 > 4 and becomes (1.2, 1.6, 0).
        if (sq <= maxLength * maxLength) return v;
        return v / std::sqrt(sq) * maxLength;
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) is (2,
    // 0, 0) * 6 / 4 = (3, 0, 0).
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        return sq < 1e-15f ? zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // Takes away the part along the normal; with a near-zero normal Project gives zero and v comes
    // back unchanged.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    // The normal must have unit length, since nothing here divides by it: (1, -1, 0) off (0, 1, 0)
    // has dot -1 and gives (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }

    glm::vec3 ToGlm() const { return {x, y, z}; }
    static Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

}  // namespace bq
