#pragma once
// Signed distance primitives and the surface-nets mesher the model generator sculpts with.
// Distances are in metres, negative inside.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/vector3.h"

namespace bq::modelgen {

using Sdf = std::function<float(Vector3)>;

inline float Length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A smooth union: blends the two surfaces over about K metres, as clay pressed together.
inline float SmoothMin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
// A smooth subtraction of B from A.
inline float SmoothMax(float a, float b, float k) {
    return -SmoothMin(-a, -b, k);
}

// An ellipsoid of radii R around C (a close, not exact, distance).
inline float Ellipsoid(Vector3 p, Vector3 c, Vector3 r) {
    const Vector3 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y, (p.z - c.z) / r.z};
    const Vector3 q2{q.x / r.x, q.y / r.y, q.z / r.z};
    const float k0 = Length(q);
    const float k1 = Length(q2);
    if (k1 < 1e-9f) return -std::min({r.x, r.y, r.z});
    return k0 * (k0 - 1.0f) / k1;
}

// A capsule from A (radius RA) to B (radius RB): a limb that tapers.
inline float RoundCone(Vector3 p, Vector3 a, Vector3 b, float ra, float rb) {
    const Vector3 ba = b - a;
    const float l2 = Vector3::Dot(ba, ba);
    const float rr = ra - rb;
    const float a2 = l2 - rr * rr;
    const float il2 = 1.0f / l2;
    const Vector3 pa = p - a;
    const float y = Vector3::Dot(pa, ba);
    const float z = y - l2;
    const Vector3 w = pa * l2 - ba * y;
    const float x2 = Vector3::Dot(w, w);
    const float y2 = y * y * l2;
    const float z2 = z * z * l2;
    const float k = (rr > 0 ? 1.0f : rr < 0 ? -1.0f : 0.0f) * rr * rr * x2;
    if ((z > 0 ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
    if ((y > 0 ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
    return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
}

// A box of half-size H around C with its edges rounded by R.
inline float RoundBox(Vector3 p, Vector3 c, Vector3 h, float r) {
    const Vector3 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r,
                    std::fabs(p.z - c.z) - h.z + r};
    const Vector3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return Length(outside) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - r;
}

// A torus around the Y axis through C: ring radius R, tube radius T.
inline float TorusY(Vector3 p, Vector3 c, float r, float t) {
    const Vector3 d = p - c;
    const float ring = std::sqrt(d.x * d.x + d.z * d.z) - r;
    return std::sqrt(ring * ring + d.y * d.y) - t;
}

// The unit outward normal of F at P, by central differences.
inline Vector3 Gradient(const Sdf& f, Vector3 p, float h = 0.0005f) {
    const Vector3 g{f(p + Vector3{h, 0, 0}) - f(p - Vector3{h, 0, 0}),
                    f(p + Vector3{0, h, 0}) - f(p - Vector3{0, h, 0}),
                    f(p + Vector3{0, 0, h}) - f(p - Vector3{0, 0, h})};
    const float len = Length(g);
    return len > 1e-12f ? g / len : Vector3::up();
}

// Moves P onto the surface of F along the gradient (Newton steps).
inline Vector3 Project(const Sdf& f, Vector3 p, int steps = 6) {
    for (int i = 0; i < steps; ++i) {
        const float d = f(p);
        if (std::fabs(d) < 1e-6f) break;
        p -= Gradient(f, p) * d;
    }
    return p;
}

// A triangle mesh of the zero surface of F inside the box LO..HI, with cells of CELL metres,
// made by surface nets (one vertex per crossed cell, placed on the surface; a quad per crossed
// edge). Triangles wind counter-clockwise seen from outside (our left-handed convention: the
// cross product of (b - a) and (c - a) points out).
struct SurfaceMesh {
    std::vector<Vector3> vertices;
    std::vector<unsigned> triangles;
};
SurfaceMesh MeshSurface(const Sdf& f, Vector3 lo, Vector3 hi, float cell);

}  // namespace bq::modelgen
