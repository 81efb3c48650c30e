// The player's character: one body for both looks, sculpted as signed distances (clay-like
// smooth unions of ellipsoids and tapered capsules), meshed once and bent into its blend
// shapes by following the same vertices onto the surfaces of the other builds.
//
// The growth drives the body's shapes by index, and the generator writes them so that what
// the game shows at its key weights is exactly the build sculpted for it:
//   shape 0 "Thin"         the beginner: the body at shape weight 120 is the beginner build
//   shape 1 "Female"       the female build over the beginner
//   shape 2 "FemaleMuscle" the female build over the muscled one
// The male body at weight w is Base + w/100 Thin; the female one (the character's rule) adds
// Female at (w - 120) / 170 + 1 and FemaleMuscle at (w - 120) / -170. So with M(w), F(w) the
// sculpted builds: Thin = (M(120) - M(0)) / 1.2, Female = F(120) - M(120),
// FemaleMuscle = (F(0) - M(0) - 0.294 Female) / 0.706. Weights past 0 (to -80 and below)
// carry the muscle on beyond the heaviest build.

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "character_model.h"
#include "sdf.h"

namespace bq::modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Everything that differs between the builds. Lengths in metres.
struct Build {
    float shoulderX, armAngle;  // shoulder joint's distance from the middle; arm's outward tilt, degrees
    float upperR, elbowR, bicep, tricep, foreR, wristR, fist;
    float chestRx, chestRz, pecR, latX, lat, bust;
    float waistRx, waistRz, pelvisRx, pelvisRz, glute;
    float trapR, deltR, neckR;
    float hipX, thighR, kneeR, calf, ankleR;
};

Build Lerp(const Build& a, const Build& b, float t) {
    constexpr std::size_t n = sizeof(Build) / sizeof(float);
    std::array<float, n> fa{}, fb{};
    std::memcpy(fa.data(), &a, sizeof(Build));
    std::memcpy(fb.data(), &b, sizeof(Build));
    for (std::size_t i = 0; i < n; ++i) fa[i] += (fb[i] - fa[i]) * t;
    Build out{};
    std::memcpy(&out, fa.data(), sizeof(Build));
    return out;
}

// The heavily muscled man the growth reaches at shape weight 0.
constexpr Build kMaleMuscled{
    .shoulderX = 0.36f,
    .armAngle = 13.0f,
    .upperR = 0.058f,
    .elbowR = 0.048f,
    .bicep = 0.052f,
    .tricep = 0.048f,
    .foreR = 0.06f,
    .wristR = 0.038f,
    .fist = 1.35f,
    .chestRx = 0.2f,
    .chestRz = 0.13f,
    .pecR = 0.088f,
    .latX = 0.17f,
    .lat = 1.0f,
    .bust = 0.001f,
    .waistRx = 0.125f,
    .waistRz = 0.1f,
    .pelvisRx = 0.145f,
    .pelvisRz = 0.11f,
    .glute = 1.0f,
    .trapR = 0.06f,
    .deltR = 0.082f,
    .neckR = 0.07f,
    .hipX = 0.105f,
    .thighR = 0.097f,
    .kneeR = 0.06f,
    .calf = 0.062f,
    .ankleR = 0.04f,
};
// The skinny beginner at shape weight 120.
constexpr Build kMaleBeginner{
    .shoulderX = 0.27f,
    .armAngle = 7.0f,
    .upperR = 0.034f,
    .elbowR = 0.03f,
    .bicep = 0.024f,
    .tricep = 0.022f,
    .foreR = 0.033f,
    .wristR = 0.026f,
    .fist = 0.95f,
    .chestRx = 0.145f,
    .chestRz = 0.095f,
    .pecR = 0.03f,
    .latX = 0.11f,
    .lat = 0.35f,
    .bust = 0.001f,
    .waistRx = 0.118f,
    .waistRz = 0.098f,
    .pelvisRx = 0.132f,
    .pelvisRz = 0.095f,
    .glute = 0.6f,
    .trapR = 0.03f,
    .deltR = 0.042f,
    .neckR = 0.045f,
    .hipX = 0.095f,
    .thighR = 0.062f,
    .kneeR = 0.042f,
    .calf = 0.035f,
    .ankleR = 0.03f,
};
constexpr Build kFemaleBeginner{
    .shoulderX = 0.265f,
    .armAngle = 7.0f,
    .upperR = 0.031f,
    .elbowR = 0.027f,
    .bicep = 0.022f,
    .tricep = 0.022f,
    .foreR = 0.029f,
    .wristR = 0.023f,
    .fist = 0.88f,
    .chestRx = 0.135f,
    .chestRz = 0.09f,
    .pecR = 0.03f,
    .latX = 0.1f,
    .lat = 0.3f,
    .bust = 0.056f,
    .waistRx = 0.1f,
    .waistRz = 0.085f,
    .pelvisRx = 0.155f,
    .pelvisRz = 0.1f,
    .glute = 0.9f,
    .trapR = 0.027f,
    .deltR = 0.038f,
    .neckR = 0.04f,
    .hipX = 0.1f,
    .thighR = 0.07f,
    .kneeR = 0.042f,
    .calf = 0.038f,
    .ankleR = 0.028f,
};
// The strong athlete she becomes at shape weight 0.
constexpr Build kFemaleMuscled{
    .shoulderX = 0.34f,
    .armAngle = 11.0f,
    .upperR = 0.046f,
    .elbowR = 0.038f,
    .bicep = 0.04f,
    .tricep = 0.04f,
    .foreR = 0.045f,
    .wristR = 0.03f,
    .fist = 1.0f,
    .chestRx = 0.155f,
    .chestRz = 0.11f,
    .pecR = 0.05f,
    .latX = 0.125f,
    .lat = 0.55f,
    .bust = 0.066f,
    .waistRx = 0.1f,
    .waistRz = 0.09f,
    .pelvisRx = 0.16f,
    .pelvisRz = 0.11f,
    .glute = 1.25f,
    .trapR = 0.04f,
    .deltR = 0.058f,
    .neckR = 0.052f,
    .hipX = 0.105f,
    .thighR = 0.092f,
    .kneeR = 0.052f,
    .calf = 0.054f,
    .ankleR = 0.034f,
};

// Fixed heights of the skeleton (the growth scales the whole character, not its frame).
constexpr float kHipsY = 0.98f;
constexpr float kSpineY = 1.14f;
constexpr float kChestY = 1.34f;
constexpr float kNeckY = 1.58f;
constexpr float kHeadY = 1.7f;
constexpr float kShoulderY = 1.53f;
constexpr float kUpperArm = 0.33f;
constexpr float kForearm = 0.29f;
constexpr float kLegTopY = 0.92f;
constexpr float kKneeY = 0.5f;
constexpr float kAnkleY = 0.1f;

enum Part { kTorso, kArmRight, kArmLeft, kLegRight, kLegLeft, kPartCount };

struct Frame {
    Vector3 shoulder[2], elbow[2], wrist[2], fist[2], armDir[2];
    Vector3 hip[2], knee[2], ankle[2];
};

// side 0 is the right (+X), 1 the left.
float SideSign(int side) {
    return side == 0 ? 1.0f : -1.0f;
}

Frame FrameOf(const Build& b) {
    Frame f{};
    for (int s = 0; s < 2; ++s) {
        const float x = SideSign(s);
        const float a = b.armAngle * kPi / 180.0f;
        f.armDir[s] = {x * std::sin(a), -std::cos(a), 0};
        f.shoulder[s] = {x * b.shoulderX, kShoulderY, 0};
        f.elbow[s] = f.shoulder[s] + f.armDir[s] * kUpperArm;
        f.wrist[s] = f.elbow[s] + f.armDir[s] * kForearm;
        f.fist[s] = f.wrist[s] + f.armDir[s] * 0.055f;
        f.hip[s] = {x * b.hipX, kLegTopY, 0};
        f.knee[s] = {x * (b.hipX + 0.015f), kKneeY, 0.012f};
        f.ankle[s] = {x * (b.hipX + 0.02f), kAnkleY, -0.01f};
    }
    return f;
}

float Torso(const Build& b, const Frame& f, Vector3 p) {
    float d = Ellipsoid(p, {0, 0.98f, -0.005f}, {b.pelvisRx, 0.125f, b.pelvisRz});
    d = SmoothMin(d, Ellipsoid(p, {0, 1.15f, 0.008f}, {b.waistRx, 0.14f, b.waistRz}), 0.06f);
    d = SmoothMin(d, Ellipsoid(p, {0, 1.37f, -0.01f}, {b.chestRx, 0.175f, b.chestRz}), 0.07f);
    for (int s = 0; s < 2; ++s) {
        const float x = SideSign(s);
        // Pecs, and the bust over them.
        d = SmoothMin(d,
                      Ellipsoid(p, {x * 0.09f, 1.415f, b.chestRz * 0.52f},
                                {b.pecR * 1.12f, b.pecR * 0.74f, b.pecR * 0.6f}),
                      0.04f);
        d = SmoothMin(
            d, Ellipsoid(p, {x * 0.085f, 1.36f, b.chestRz * 0.55f}, {b.bust, b.bust * 0.95f, b.bust * 0.9f}),
            0.03f);
        // The lats: the V from under the arms down to the waist.
        d = SmoothMin(d,
                      RoundCone(p, {x * b.latX, 1.39f, -0.035f}, {x * b.waistRx * 0.78f, 1.13f, -0.02f},
                                0.028f + 0.05f * b.lat, 0.03f + 0.008f * b.lat),
                      0.05f);
        // Traps from the neck, and the shoulder girdle out to the deltoid.
        d = SmoothMin(
            d,
            RoundCone(p, {0, 1.62f, -0.045f}, {x * 0.14f, 1.545f, -0.035f}, b.trapR * 0.9f, b.trapR * 0.8f),
            0.05f);
        d = SmoothMin(d,
                      RoundCone(p, {x * 0.07f, 1.54f, -0.02f}, f.shoulder[s] - Vector3{x * 0.02f, -0.005f, 0},
                                b.trapR * 0.85f, b.deltR * 0.75f),
                      0.05f);
        d = SmoothMin(d,
                      Ellipsoid(p, f.shoulder[s] + Vector3{x * 0.012f, -0.035f, 0.004f},
                                {b.deltR * 0.95f, b.deltR * 1.3f, b.deltR * 1.05f}),
                      0.05f);
        d = SmoothMin(d, Ellipsoid(p, {x * 0.068f, 0.95f, -0.06f}, Vector3{0.082f, 0.095f, 0.062f} * b.glute),
                      0.05f);
    }
    // The neck, into the head's underside.
    d = SmoothMin(d, RoundCone(p, {0, 1.5f, -0.012f}, {0, 1.76f, 0.0f}, b.neckR, b.neckR * 0.9f), 0.05f);
    return d;
}

float Arm(const Build& b, const Frame& f, int s, Vector3 p) {
    const Vector3 dir = f.armDir[s];
    const Vector3 front{0, 0, 1};
    float d = RoundCone(p, f.shoulder[s], f.elbow[s], b.upperR, b.elbowR);
    const Vector3 mid = f.shoulder[s] + dir * (kUpperArm * 0.55f);
    d = SmoothMin(d, Ellipsoid(p, mid + front * (b.bicep * 0.35f), {b.bicep * 0.9f, b.bicep * 1.8f, b.bicep}),
                  0.04f);
    d = SmoothMin(d,
                  Ellipsoid(p, mid - dir * 0.03f - front * (b.tricep * 0.35f),
                            {b.tricep * 0.95f, b.tricep * 2.1f, b.tricep}),
                  0.04f);
    d = SmoothMin(d, RoundCone(p, f.elbow[s], f.wrist[s], b.foreR, b.wristR), 0.035f);
    const Vector3 forearmBulge = f.elbow[s] + dir * 0.07f;
    d = SmoothMin(d, Ellipsoid(p, forearmBulge, {b.foreR * 1.05f, b.foreR * 1.7f, b.foreR * 1.0f}), 0.03f);
    // A big stylised fist, knuckles forward.
    const float k = b.fist;
    d = SmoothMin(d, RoundBox(p, f.fist[s] + front * 0.006f, Vector3{0.043f, 0.05f, 0.05f} * k, 0.032f * k),
                  0.03f);
    return d;
}

float Leg(const Build& b, const Frame& f, int s, Vector3 p) {
    const float x = SideSign(s);
    float d = RoundCone(p, f.hip[s], f.knee[s], b.thighR, b.kneeR);
    d = SmoothMin(d,
                  Ellipsoid(p, f.hip[s] + Vector3{x * 0.01f, -0.2f, 0.025f},
                            {b.thighR * 0.9f, 0.17f, b.thighR * 0.85f}),
                  0.04f);
    d = SmoothMin(d, RoundCone(p, f.knee[s], f.ankle[s], b.kneeR * 0.95f, b.ankleR), 0.03f);
    d = SmoothMin(d, Ellipsoid(p, f.knee[s] + Vector3{0, -0.12f, -0.02f}, {b.calf * 0.95f, 0.11f, b.calf}),
                  0.04f);
    // The trainer: a rounded block from heel to toe with a thicker sole.
    d = SmoothMin(d, RoundBox(p, {x * (b.hipX + 0.02f), 0.05f, 0.04f}, {0.058f, 0.05f, 0.125f}, 0.04f),
                  0.025f);
    return d;
}

struct Sample {
    float d;
    int part;
};

Sample Body(const Build& b, const Frame& f, Vector3 p) {
    std::array<float, kPartCount> parts{};
    parts[kTorso] = Torso(b, f, p);
    parts[kArmRight] = Arm(b, f, 0, p);
    parts[kArmLeft] = Arm(b, f, 1, p);
    parts[kLegRight] = Leg(b, f, 0, p);
    parts[kLegLeft] = Leg(b, f, 1, p);
    int best = 0;
    for (int i = 1; i < kPartCount; ++i) {
        if (parts[static_cast<std::size_t>(i)] < parts[static_cast<std::size_t>(best)]) best = i;
    }
    // Arms meet the body only at the shoulder; the legs blend into the hips.
    float d = parts[kTorso];
    d = SmoothMin(d, parts[kLegRight], 0.05f);
    d = SmoothMin(d, parts[kLegLeft], 0.05f);
    d = SmoothMin(d, parts[kArmRight], 0.02f);
    d = SmoothMin(d, parts[kArmLeft], 0.02f);
    return {d, best};
}

// Head, hair: fixed shapes on the head joint.
float Head(Vector3 p) {
    float d = Ellipsoid(p, {0, 1.875f, -0.005f}, {0.158f, 0.172f, 0.165f});
    d = SmoothMin(d, Ellipsoid(p, {0, 1.775f, 0.03f}, {0.118f, 0.105f, 0.118f}), 0.06f);   // jaw and cheeks
    d = SmoothMin(d, Ellipsoid(p, {0, 1.73f, 0.085f}, {0.045f, 0.035f, 0.04f}), 0.04f);    // chin
    d = SmoothMin(d, Ellipsoid(p, {0, 1.812f, 0.158f}, {0.02f, 0.028f, 0.024f}), 0.022f);  // nose
    for (float x : {-1.0f, 1.0f}) {
        d = SmoothMin(d, Ellipsoid(p, {x * 0.152f, 1.83f, -0.005f}, {0.022f, 0.042f, 0.03f}), 0.02f);  // ears
    }
    return d;
}

float ShortHair(Vector3 p) {
    const float cap = Ellipsoid(p, {0, 1.885f, -0.01f}, {0.17f, 0.183f, 0.178f});
    // The hairline: high over the forehead, low at the nape, clear of the ears.
    const float line = p.y - (1.862f + 0.085f * p.z / 0.17f);
    float d = SmoothMax(cap, -line, 0.015f);
    // A swept-up quiff over the forehead.
    d = SmoothMin(d, Ellipsoid(p, {0.015f, 2.01f, 0.075f}, {0.115f, 0.06f, 0.1f}), 0.05f);
    d = SmoothMin(d, Ellipsoid(p, {-0.025f, 2.0f, 0.135f}, {0.08f, 0.05f, 0.05f}), 0.04f);
    return d;
}

float LongHair(Vector3 p) {
    const float cap = Ellipsoid(p, {0, 1.885f, -0.012f}, {0.172f, 0.186f, 0.18f});
    const float line = p.y - (1.87f + 0.08f * p.z / 0.17f);
    float d = SmoothMax(cap, -line, 0.015f);
    // Side-swept bangs over the forehead.
    d = SmoothMin(d, Ellipsoid(p, {0.045f, 1.965f, 0.12f}, {0.125f, 0.048f, 0.07f}), 0.04f);
    // Hair down the back to the shoulders, behind the ears...
    const float back =
        SmoothMax(Ellipsoid(p, {0, 1.79f, -0.055f}, {0.176f, 0.235f, 0.15f}), p.z - 0.02f, 0.03f);
    d = SmoothMin(d, back, 0.04f);
    // ...and a lock either side framing the face.
    for (float x : {-1.0f, 1.0f}) {
        d = SmoothMin(d, RoundCone(p, {x * 0.158f, 1.9f, 0.03f}, {x * 0.152f, 1.66f, 0.0f}, 0.04f, 0.032f),
                      0.04f);
    }
    return d;
}

// Ambient occlusion from the distance field: how much of the surroundings is filled.
float Occlusion(const Sdf& f, Vector3 p, Vector3 n) {
    float occluded = 0;
    float scale = 1.0f;
    for (float step : {0.012f, 0.025f, 0.045f, 0.08f}) {
        occluded += (step - f(p + n * step)) * scale / step;
        scale *= 0.6f;
    }
    return std::clamp(1.0f - occluded * 0.35f, 0.45f, 1.0f);
}

// Orients every triangle outward (the field's gradient) and drops slivers of zero area.
void OrientTriangles(const Sdf& f, const std::vector<Vector3>& v, std::vector<unsigned>& tris) {
    std::vector<unsigned> kept;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        unsigned a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (a == b || b == c || a == c) continue;
        const Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Length(n) < 1e-12f) continue;
        const Vector3 centre = (v[a] + v[b] + v[c]) / 3.0f;
        if (Vector3::Dot(n, Gradient(f, centre)) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    tris = std::move(kept);
}

// The joints, in the skin's order.
enum Joint {
    kJHips,
    kJSpine,
    kJChest,
    kJNeck,
    kJHead,
    kJShoulderR,
    kJElbowR,
    kJHandR,
    kJShoulderL,
    kJElbowL,
    kJHandL,
    kJUpperLegR,
    kJKneeR,
    kJFootR,
    kJUpperLegL,
    kJKneeL,
    kJFootL,
    kJointCount
};

// A vertex's joints and weights, at most two here: the pose only ever bends the elbows.
struct Skin {
    std::array<std::uint8_t, 4> joints{};
    std::array<float, 4> weights{};
};

Skin Blend(int a, int b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Skin s;
    s.joints = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 0, 0};
    s.weights = {1.0f - t, t, 0, 0};
    return s;
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Skin SkinFor(const Frame& f, int part, Vector3 p) {
    if (part == kArmRight || part == kArmLeft) {
        const int s = part == kArmRight ? 0 : 1;
        const float t = Vector3::Dot(p - f.shoulder[s], f.armDir[s]);
        const int shoulder = s == 0 ? kJShoulderR : kJShoulderL;
        const int elbow = s == 0 ? kJElbowR : kJElbowL;
        const int hand = s == 0 ? kJHandR : kJHandL;
        if (t > kUpperArm + kForearm - 0.01f) return Blend(elbow, hand, 1.0f);
        return Blend(shoulder, elbow, Smooth(kUpperArm - 0.05f, kUpperArm + 0.035f, t));
    }
    if (part == kLegRight || part == kLegLeft) {
        const int s = part == kLegRight ? 0 : 1;
        const int upper = s == 0 ? kJUpperLegR : kJUpperLegL;
        const int knee = s == 0 ? kJKneeR : kJKneeL;
        const int foot = s == 0 ? kJFootR : kJFootL;
        if (p.y < kAnkleY + 0.02f) return Blend(knee, foot, Smooth(kAnkleY + 0.02f, kAnkleY - 0.02f, p.y));
        (void)f;
        return Blend(upper, knee, Smooth(kKneeY + 0.04f, kKneeY - 0.04f, p.y));
    }
    if (p.y > kNeckY) return Blend(kJNeck, kJHead, Smooth(kNeckY + 0.05f, kHeadY + 0.04f, p.y));
    if (p.y > kChestY) return Blend(kJChest, kJNeck, Smooth(kNeckY - 0.06f, kNeckY + 0.02f, p.y));
    if (p.y > kSpineY) return Blend(kJSpine, kJChest, Smooth(kSpineY, kChestY, p.y));
    return Blend(kJHips, kJSpine, Smooth(kHipsY, kSpineY, p.y));
}

// How far the joints of build B stand from the base's, per skin: the arms ride on the shoulders.
Vector3 JointShift(const Frame& base, const Frame& other, const Skin& skin, int part) {
    Vector3 shift = Vector3::zero();
    for (std::size_t k = 0; k < 2; ++k) {
        const int j = skin.joints[k];
        Vector3 d = Vector3::zero();
        if (j == kJShoulderR || j == kJElbowR || j == kJHandR) d = other.shoulder[0] - base.shoulder[0];
        if (j == kJShoulderL || j == kJElbowL || j == kJHandL) d = other.shoulder[1] - base.shoulder[1];
        if (j == kJUpperLegR || j == kJKneeR || j == kJFootR) d = other.hip[0] - base.hip[0];
        if (j == kJUpperLegL || j == kJKneeL || j == kJFootL) d = other.hip[1] - base.hip[1];
        shift += d * skin.weights[k];
    }
    (void)part;
    return shift;
}

// The base mesh's vertices carried onto build TARGET: in small steps, each riding its joints'
// shift and then settling onto the surface, so every vertex keeps its place on the body.
std::vector<Vector3> Follow(const std::vector<Vector3>& start, const std::vector<Skin>& skins,
                            const std::vector<int>& parts, const Build& base, const Build& target) {
    constexpr int kSteps = 16;
    std::vector<Vector3> v = start;
    const Frame f0 = FrameOf(base);
    Frame previous = f0;
    for (int k = 1; k <= kSteps; ++k) {
        const Build b = Lerp(base, target, static_cast<float>(k) / kSteps);
        const Frame f = FrameOf(b);
        const Sdf field = [&](Vector3 p) { return Body(b, f, p).d; };
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] += JointShift(previous, f, skins[i], parts[i]);
            v[i] = Project(field, v[i], 4);
        }
        previous = f;
    }
    return v;
}

std::vector<Vector3> NormalsOn(const Sdf& f, const std::vector<Vector3>& v) {
    std::vector<Vector3> n;
    n.reserve(v.size());
    for (const Vector3& p : v) n.push_back(Gradient(f, p));
    return n;
}

// A mesh of the field F in LO..HI, skinned wholly to JOINT, with occlusion in its colours.
OutMesh RigidPiece(const std::string& name, const Sdf& f, Vector3 lo, Vector3 hi, float cell, int joint,
                   int material, Color tint) {
    SurfaceMesh s = MeshSurface(f, lo, hi, cell);
    OrientTriangles(f, s.vertices, s.triangles);
    OutMesh m;
    m.name = name;
    m.positions = s.vertices;
    m.normals = NormalsOn(f, s.vertices);
    for (std::size_t i = 0; i < s.vertices.size(); ++i) {
        const float ao = Occlusion(f, s.vertices[i], m.normals[i]);
        m.colors.push_back({tint.r * ao, tint.g * ao, tint.b * ao, 1});
        m.joints.push_back({static_cast<std::uint8_t>(joint), 0, 0, 0});
        m.weights.push_back({1, 0, 0, 0});
    }
    m.parts.push_back({s.triangles, material});
    return m;
}

// One vertex of the body with everything that rides on it, for cutting garment edges.
struct Corner {
    Vector3 p, n;
    int part = kTorso;
    Skin skin;
    std::array<Vector3, 3> d{}, dn{};
};

Corner Mix(const Corner& a, const Corner& b, float t) {
    Corner c;
    c.p = a.p + (b.p - a.p) * t;
    c.n = (a.n + (b.n - a.n) * t).Normalized();
    c.part = t < 0.5f ? a.part : b.part;
    for (std::size_t k = 0; k < 3; ++k) {
        c.d[k] = a.d[k] + (b.d[k] - a.d[k]) * t;
        c.dn[k] = a.dn[k] + (b.dn[k] - a.dn[k]) * t;
    }
    // The joints of both ends, weighted by the mix; the strongest four kept.
    std::array<float, kJointCount> w{};
    for (std::size_t k = 0; k < 4; ++k) {
        w[a.skin.joints[k]] += a.skin.weights[k] * (1 - t);
        w[b.skin.joints[k]] += b.skin.weights[k] * t;
    }
    float total = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        std::size_t best = 0;
        for (std::size_t j = 1; j < w.size(); ++j) {
            if (w[j] > w[best]) best = j;
        }
        c.skin.joints[k] = static_cast<std::uint8_t>(best);
        c.skin.weights[k] = w[best];
        total += w[best];
        w[best] = -1;
    }
    for (float& x : c.skin.weights) x = total > 0 ? std::max(x, 0.0f) / total : 0;
    return c;
}

// Splits every triangle that FIELD changes sign across, so that no triangle straddles its
// zero line: garment edges follow the line instead of the mesh's staircase.
void CutAlong(std::vector<Corner>& corners, std::vector<unsigned>& tris,
              const std::function<float(const Corner&)>& field) {
    std::vector<float> value;
    value.reserve(corners.size());
    for (const Corner& c : corners) value.push_back(field(c));
    std::map<std::pair<unsigned, unsigned>, unsigned> edgeVertex;
    auto cut = [&](unsigned a, unsigned b) {
        const auto key = std::minmax(a, b);
        auto it = edgeVertex.find(key);
        if (it != edgeVertex.end()) return it->second;
        const float t = value[a] / (value[a] - value[b]);
        corners.push_back(Mix(corners[a], corners[b], t));
        value.push_back(0.0f);
        const auto index = static_cast<unsigned>(corners.size() - 1);
        edgeVertex.emplace(key, index);
        return index;
    };
    std::vector<unsigned> out;
    out.reserve(tris.size());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        std::array<unsigned, 3> v{tris[i], tris[i + 1], tris[i + 2]};
        std::array<bool, 3> in{value[v[0]] > 0, value[v[1]] > 0, value[v[2]] > 0};
        if (in[0] == in[1] && in[1] == in[2]) {
            out.insert(out.end(), v.begin(), v.end());
            continue;
        }
        // Rotate so corner 0 is the one alone on its side.
        int lone = in[0] != in[1] && in[0] != in[2] ? 0 : (in[1] != in[0] && in[1] != in[2] ? 1 : 2);
        std::rotate(v.begin(), v.begin() + lone, v.end());
        const unsigned ab = cut(v[0], v[1]);
        const unsigned ac = cut(v[0], v[2]);
        out.insert(out.end(), {v[0], ab, ac, ab, v[1], v[2], ab, v[2], ac});
    }
    tris = std::move(out);
}

}  // namespace

OutModel BuildCharacterModel() {
    OutModel model;
    enum Material { kDress, kSkin, kPants, kShoes, kFace, kHairMale, kHairFemale };
    model.materials = {{"Dress", {0.18f, 0.5f, 0.93f, 1}},
                       {"Skin", {0.95f, 0.76f, 0.49f, 1}},
                       {"Pants", {0.16f, 0.18f, 0.24f, 1}},
                       {"Shoes", {0.95f, 0.95f, 0.95f, 1}},
                       {"Face", {1, 1, 1, 1}},
                       {"HairMale", {0.23f, 0.16f, 0.12f, 1}},
                       {"HairFemale", {0.42f, 0.23f, 0.12f, 1}}};

    // The skeleton, in the heavily muscled build's frame (shape weight 0).
    const Build& base = kMaleMuscled;
    const Frame f = FrameOf(base);
    std::vector<int> joints(kJointCount, -1);
    auto node = [&](const std::string& name, int parent, Vector3 worldPos,
                    Quaternion localRot = Quaternion::Identity()) {
        OutNode n;
        n.name = name;
        n.parent = parent;
        const Matrix4x4 parentWorld = parent >= 0 ? model.WorldOf(parent) : Matrix4x4::identity();
        n.position = parentWorld.inverse().MultiplyPoint3x4(worldPos);
        n.rotation = localRot;
        return model.AddNode(n);
    };
    const int root = node("Skeleton", -1, Vector3::zero());
    joints[kJHips] = node("Hips", root, {0, kHipsY, 0});
    joints[kJSpine] = node("Spine", joints[kJHips], {0, kSpineY, 0});
    joints[kJChest] = node("Chest", joints[kJSpine], {0, kChestY, 0});
    joints[kJNeck] = node("Neck", joints[kJChest], {0, kNeckY, 0});
    joints[kJHead] = node("HeadJoint", joints[kJNeck], {0, kHeadY, 0});
    std::array<Vector3, 2> gripLocal{};
    for (int s = 0; s < 2; ++s) {
        const std::string suffix = s == 0 ? "Right" : "Left";
        const auto sj = static_cast<std::size_t>(s == 0 ? kJShoulderR : kJShoulderL);
        // The upper arm's joint turns its hanging -Y onto the arm's tilt; the elbow stays square
        // to it, so the lift's turn about the elbow's X swings the forearm forward.
        const Quaternion tilt = Quaternion::FromToRotation({0, -1, 0}, f.armDir[s]);
        joints[sj] = node("Shoulder" + suffix, joints[kJChest], f.shoulder[s], tilt);
        joints[sj + 1] = node("Elbow" + suffix, joints[sj], f.elbow[s]);
        joints[sj + 2] = node("Hand" + suffix, joints[sj + 1], f.wrist[s]);
        gripLocal[static_cast<std::size_t>(s)] =
            model.WorldOf(joints[sj + 1]).inverse().MultiplyPoint3x4(f.fist[s]);
        const auto lj = static_cast<std::size_t>(s == 0 ? kJUpperLegR : kJUpperLegL);
        joints[lj] = node("UpperLeg" + suffix, joints[kJHips], f.hip[s]);
        joints[lj + 1] = node("Knee" + suffix, joints[lj], f.knee[s]);
        joints[lj + 2] = node("Foot" + suffix, joints[lj + 1], f.ankle[s]);
    }

    // The body.
    const Sdf field = [&](Vector3 p) { return Body(base, f, p).d; };
    SurfaceMesh surface = MeshSurface(field, {-0.62f, -0.01f, -0.27f}, {0.62f, 1.8f, 0.3f}, 0.016f);
    OrientTriangles(field, surface.vertices, surface.triangles);
    const std::size_t count = surface.vertices.size();
    std::vector<int> parts(count);
    std::vector<Skin> skins(count);
    for (std::size_t i = 0; i < count; ++i) {
        parts[i] = Body(base, f, surface.vertices[i]).part;
        skins[i] = SkinFor(f, parts[i], surface.vertices[i]);
    }
    const std::vector<Vector3> m120 = Follow(surface.vertices, skins, parts, base, kMaleBeginner);
    const std::vector<Vector3> f120 = Follow(surface.vertices, skins, parts, base, kFemaleBeginner);
    const std::vector<Vector3> f0 = Follow(surface.vertices, skins, parts, base, kFemaleMuscled);
    auto normals = [&](const Build& b, const std::vector<Vector3>& v) {
        const Frame fb = FrameOf(b);
        return NormalsOn([&](Vector3 p) { return Body(b, fb, p).d; }, v);
    };
    OutMesh body;
    body.name = "Body";
    body.positions = surface.vertices;
    body.normals = normals(base, surface.vertices);
    const std::vector<Vector3> n120 = normals(kMaleBeginner, m120);
    const std::vector<Vector3> nf120 = normals(kFemaleBeginner, f120);
    const std::vector<Vector3> nf0 = normals(kFemaleMuscled, f0);
    OutShape thin{"Thin", {}, {}}, female{"Female", {}, {}}, femaleMuscle{"FemaleMuscle", {}, {}};
    constexpr float kFemaleAtZero = 20.0f / 68.0f;  // (0 - 120) / 170 + 1
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = surface.vertices[i];
        const Vector3 n = body.normals[i];
        const Vector3 t = (m120[i] - p) / 1.2f;
        const Vector3 tn = (n120[i] - n) / 1.2f;
        const Vector3 fe = f120[i] - m120[i];
        const Vector3 fen = nf120[i] - n120[i];
        thin.deltaVertices.push_back(t);
        thin.deltaNormals.push_back(tn);
        female.deltaVertices.push_back(fe);
        female.deltaNormals.push_back(fen);
        femaleMuscle.deltaVertices.push_back((f0[i] - p - fe * kFemaleAtZero) / (1.0f - kFemaleAtZero));
        femaleMuscle.deltaNormals.push_back((nf0[i] - n - fen * kFemaleAtZero) / (1.0f - kFemaleAtZero));
    }

    // Clothes by where a vertex sits on the body: a T-shirt, shorts to above the knee,
    // trainers. Each garment's edge is cut into the mesh along a line, so it is clean.
    std::vector<Corner> corners(count);
    for (std::size_t i = 0; i < count; ++i) {
        Corner& c = corners[i];
        c.p = surface.vertices[i];
        c.n = body.normals[i];
        c.part = parts[i];
        c.skin = skins[i];
        c.d = {thin.deltaVertices[i], female.deltaVertices[i], femaleMuscle.deltaVertices[i]};
        c.dn = {thin.deltaNormals[i], female.deltaNormals[i], femaleMuscle.deltaNormals[i]};
    }
    std::vector<unsigned> tris = surface.triangles;
    const auto shirt = [&](const Corner& c) {
        if (c.part == kArmRight || c.part == kArmLeft) {
            const int side = c.part == kArmRight ? 0 : 1;
            return 0.115f - Vector3::Dot(c.p - f.shoulder[side], f.armDir[side]);  // short sleeves
        }
        if (c.part != kTorso) return -1.0f;
        const float around = std::sqrt(c.p.x * c.p.x + (c.p.z + 0.012f) * (c.p.z + 0.012f) * 1.2f);
        return std::min(c.p.y - 1.0f,
                        std::max(1.5f - c.p.y, around - base.neckR - 0.035f));  // hem, crew neck
    };
    const auto pants = [&](const Corner& c) {
        if (c.part == kTorso) return 1.06f - c.p.y;
        if (c.part == kLegRight || c.part == kLegLeft) return c.p.y - 0.62f;
        return -1.0f;
    };
    const auto shoes = [&](const Corner& c) {
        if (c.part != kLegRight && c.part != kLegLeft) return -1.0f;
        return 0.115f - c.p.y;
    };
    for (const auto& garment :
         {std::function<float(const Corner&)>(shirt), std::function<float(const Corner&)>(pants),
          std::function<float(const Corner&)>(shoes)}) {
        CutAlong(corners, tris, garment);
    }
    body.positions.clear();
    body.normals.clear();
    for (OutShape* shape : {&thin, &female, &femaleMuscle}) {
        shape->deltaVertices.clear();
        shape->deltaNormals.clear();
    }
    for (const Corner& c : corners) {
        body.positions.push_back(c.p);
        body.normals.push_back(c.n);
        thin.deltaVertices.push_back(c.d[0]);
        female.deltaVertices.push_back(c.d[1]);
        femaleMuscle.deltaVertices.push_back(c.d[2]);
        thin.deltaNormals.push_back(c.dn[0]);
        female.deltaNormals.push_back(c.dn[1]);
        femaleMuscle.deltaNormals.push_back(c.dn[2]);
        const float ao = Occlusion(field, c.p, c.n);
        Color col{ao, ao, ao, 1};
        if (c.p.y < 0.028f) col = {0.2f, 0.2f, 0.22f, 1};  // the trainers' soles
        body.colors.push_back(col);
        body.joints.push_back(c.skin.joints);
        body.weights.push_back(c.skin.weights);
    }
    body.shapes = {thin, female, femaleMuscle};
    std::vector<unsigned> bySlot[4];
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // A triangle takes the garment its middle lies in; cut edges leave no triangle across one.
        Corner mid = corners[tris[i]];
        mid.p = (corners[tris[i]].p + corners[tris[i + 1]].p + corners[tris[i + 2]].p) / 3.0f;
        int slot = kSkin;
        if (shoes(mid) > 0) {
            slot = kShoes;
        } else if (shirt(mid) > 0) {
            slot = kDress;
        } else if (pants(mid) > 0) {
            slot = kPants;
        }
        bySlot[slot].insert(bySlot[slot].end(), {tris[i], tris[i + 1], tris[i + 2]});
    }
    for (int slot = 0; slot < 4; ++slot) body.parts.push_back({bySlot[slot], slot});
    model.meshes.push_back(body);

    // The head with its face picture's coordinates: a decal seen from the front, the back of
    // the head pinned to the picture's skin-coloured sides.
    OutMesh head = RigidPiece("Head", Head, {-0.2f, 1.64f, -0.2f}, {0.2f, 2.08f, 0.22f}, 0.0105f, kJHead,
                              kFace, Color::white());
    for (std::size_t i = 0; i < head.positions.size(); ++i) {
        const Vector3 p = head.positions[i];
        float u = 0.5f - p.x / 0.34f;
        const float v = 0.5f + (p.y - 1.82f) / 0.34f;
        if (head.normals[i].z < 0.15f) u = u < 0.5f ? 0.0f : 1.0f;
        head.uv.push_back({std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)});
    }
    model.meshes.push_back(head);
    model.meshes.push_back(RigidPiece("HairShort", ShortHair, {-0.2f, 1.7f, -0.22f}, {0.2f, 2.1f, 0.24f},
                                      0.012f, kJHead, kHairMale, Color::white()));
    OutMesh longHair = RigidPiece("HairLong", LongHair, {-0.21f, 1.5f, -0.25f}, {0.21f, 2.1f, 0.24f}, 0.012f,
                                  kJHead, kHairFemale, Color::white());
    model.meshes.push_back(longHair);

    // The drawn pieces and the points the game looks for.
    auto meshNode = [&](const std::string& name, int mesh) {
        OutNode n;
        n.name = name;
        n.parent = -1;
        n.mesh = mesh;
        n.skinned = true;
        return model.AddNode(n);
    };
    meshNode("Body", 0);
    meshNode("Head", 1);
    meshNode("HairShort", 2);
    meshNode("HairLong", 3);
    node("HeadTop", root, {0, 2.04f, 0});
    for (int s = 0; s < 2; ++s) {
        const std::string suffix = s == 0 ? "Right" : "Left";
        const int elbow = joints[static_cast<std::size_t>(s == 0 ? kJElbowR : kJElbowL)];
        const Matrix4x4 elbowWorld = model.WorldOf(elbow);
        // The grip rides the shoulders' shift with the shape weight: where the fist is at
        // weight 120 (lower) and at -80 (upper); the character moves its hand point between.
        const Vector3 shift = (FrameOf(kMaleBeginner).shoulder[s] - f.shoulder[s]) / 1.2f;
        const Vector3 grip = elbowWorld.MultiplyPoint3x4(gripLocal[static_cast<std::size_t>(s)]);
        node("HandPoint" + suffix, elbow, grip);
        node("HandPointLower" + suffix, elbow, grip + shift * 1.2f);
        node("HandPointUpper" + suffix, elbow, grip - shift * 0.8f);
    }
    // The camera's, the money's and the name label's points, at the top of the tree so each
    // sits from the character's feet at exactly the place its local position says (the camera
    // follows CameraPosition, which hangs below CameraCenter).
    auto point = [&](const std::string& name, int parent, Vector3 localPos) {
        OutNode n;
        n.name = name;
        n.parent = parent;
        n.position = localPos;
        return model.AddNode(n);
    };
    const int cameraCenter = point("CameraCenter", -1, {0, 1.2f, 0});
    point("CameraPosition", cameraCenter, {0, 1.2f, 4.6f});
    point("MoneySpawnLeft", -1, {-0.45f, 1.3f, 0.35f});
    point("MoneySpawnRight", -1, {0.45f, 1.3f, 0.35f});
    point("NameLabel", -1, {0, 2.3f, 0});
    std::vector<int> skinJoints(joints.begin(), joints.end());
    model.BindJoints(skinJoints);
    return model;
}

}  // namespace bq::modelgen
