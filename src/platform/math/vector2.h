/*
 * A value type for 2D float arithmetic in which the compound operators go through the plain ones
 * and return the changed vector. Lengths, distances and equality all rest on SqrMagnitude, so a
 * change there reaches them together. Widening to Vector3 is implicit while narrowing from it must
 * be spelled out, so z is not dropped by accident.
 */
#pragma once
// Screen, canvas and texture coordinates: +X right, +Y up.

#include <cmath>
#include <glm/vec2.hpp>

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace bq {

// A 2D vector of floats; equality is approximate (within 1e-5) like Vector3's.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as when a world or screen point is read as a 2D position.
    explicit constexpr Vector2(Vector3 v) : x(v.x), y(v.y) {}
    // Widens with z = 0, so 2D positions can be handed to 3D code directly.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Has no test for zero, so s = 0 gives infinities or NaN; Normalized and MoveTowards check the
    // length before they divide.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

    // Compares the squared gap with 1e-5 squared, which needs no root: (0, 0) equals (0.000009, 0)
    // but not (0.00002, 0). Closeness does not chain: a == b and b == c do not prove a == c.
    constexpr bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(Vector2 o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // (3, 4) has length 5 and gives (0.6, 0.8); a length of 1e-5 or less gives zero.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float dist = d.Magnitude();
        // Lands exactly on the target once the step would reach it, so it cannot overshoot: from
        // (0, 0) to (3, 4), a step of 1 gives (0.6, 0.8) and a step of 5 or more gives (3, 4).
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + d / dist * maxDistanceDelta;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    glm::vec2 ToGlm() const { return {x, y}; }
    static Vector2 FromGlm(const glm::vec2& v) { return {v.x, v.y}; }
};

}  // namespace bq
