#pragma once
// Rotations. Euler angles follow the engine convention: degrees, roll about Z applied first,
// then pitch about X, then yaw about Y, so Euler(0,90,0) turns forward into right and
// Euler(90,0,0) tips forward down.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/math/vector3.h"

namespace bq {

// A unit quaternion rotation; x,y,z is the vector part, w the scalar part.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by degrees about Z, then X, then Y.
    // Inline: an elbow bends every frame, and a call packs the angles and the answer through
    // memory, stalls that cost more than the turn.
    static Quaternion Euler(Vector3 degrees) {
        const bool aboutXAlone = IsPlusZero(degrees.y) && IsPlusZero(degrees.z);
        const Quaternion pitch = TurnAboutUnitAxis(degrees.x, Vector3::right());
        // The identity on either side of a finite turn about X leaves it as it is, with its zero
        // parts +0 whatever the signs of its sine and cosine (the product's zero terms cancel to
        // +0), as long as the sine is not zero; an elbow bends this way every frame.
        if (aboutXAlone && pitch.x != 0.0f && std::isfinite(degrees.x)) return {pitch.x, 0.0f, 0.0f, pitch.w};
        return TurnAboutUnitAxis(degrees.y, Vector3::up()) * pitch *
               TurnAboutUnitAxis(degrees.z, Vector3::forward());
    }
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+Z) points along forward and whose up is as close to up as
    // possible; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation that turns from into to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) {
        const float n = Dot(q, q);
        if (n == 0.0f) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Inline, as Inverse: a call takes the quaternion in two halves and joins them through
    // memory, a stall that costs more than the square root (and every bone asks for both).
    static Quaternion Normalize(Quaternion q) {
        const float n = std::sqrt(Dot(q, q));
        if (n < 1e-12f) return Identity();
        return {q.x / n, q.y / n, q.z / n, q.w / n};
    }

    // Euler angles in degrees, each in [0,360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Applies o first, then this.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Rotates a vector.
    constexpr Vector3 operator*(Vector3 v) const {
        // v + 2w(q x v) + 2 q x (q x v), without building a matrix.
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Same rotation, within float noise (q and -q are distinct here, as game code expects).
    constexpr bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
    constexpr bool operator!=(Quaternion o) const { return !(*this == o); }

    glm::quat ToGlm() const { return glm::quat(w, x, y, z); }
    static Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

  private:
    static bool IsPlusZero(float degrees) {
        // +0 only (not -0): the browser build's C++ library has no std::bit_cast to test the bits.
        return degrees == 0.0f && !std::signbit(degrees);
    }
    // AngleAxis about one of the unit axes up, right and forward: the axis is its own normal to
    // the bit, so it is not normalised again. A turn of exactly +0 degrees is the identity to
    // the bit (sin +0 is +0 and cos 0 is 1, times axis parts that are +0 or 1), so it skips the
    // sine and cosine: an elbow bent about X alone pays for one pair, not three.
    static Quaternion TurnAboutUnitAxis(float degrees, Vector3 axis) {
        if (IsPlusZero(degrees)) return Identity();
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
};

}  // namespace bq
