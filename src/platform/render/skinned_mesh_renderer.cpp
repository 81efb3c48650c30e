#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/transform.h"

namespace bq {

namespace {

// Four floats worked on together, a column of a matrix or a point (x, y, z and a fourth the
// boxes ignore): with SSE one instruction a step, otherwise lane by lane. Each lane gets the
// single IEEE operation the scalar code does (Min and Max as Mathf's: a < b ? a : b), so the
// results are the bits of the Vector3 and glm arithmetic they stand for.
struct Lanes {
#if defined(__SSE2__)
    __m128 v;
    static Lanes Column(const glm::mat4& m, int c) {
        return {_mm_loadu_ps(&m[c][0])};
    }
    static Lanes Point(Vector3 p) {
        return {_mm_set_ps(0.0f, p.z, p.y, p.x)};
    }
    static Lanes Load(const float* f) {
        return {_mm_load_ps(f)};
    }
    void Store(float* f) const {
        _mm_store_ps(f, v);
    }
    // Whether x, y and z are numbers (none NaN).
    bool Numbers() const {
        return (_mm_movemask_ps(_mm_cmpunord_ps(v, v)) & 7) == 0;
    }
    friend Lanes operator+(Lanes a, Lanes b) {
        return {_mm_add_ps(a.v, b.v)};
    }
    friend Lanes operator-(Lanes a, Lanes b) {
        return {_mm_sub_ps(a.v, b.v)};
    }
    friend Lanes operator*(Lanes a, float s) {
        return {_mm_mul_ps(a.v, _mm_set1_ps(s))};
    }
    friend Lanes Min(Lanes a, Lanes b) {
        return {_mm_min_ps(a.v, b.v)};
    }
    friend Lanes Max(Lanes a, Lanes b) {
        return {_mm_max_ps(a.v, b.v)};
    }
    Vector3 xyz() const {
        alignas(16) float f[4];
        _mm_store_ps(f, v);
        return {f[0], f[1], f[2]};
    }
#else
    float v[4];
    static Lanes Column(const glm::mat4& m, int c) {
        return {{m[c][0], m[c][1], m[c][2], m[c][3]}};
    }
    static Lanes Point(Vector3 p) {
        return {{p.x, p.y, p.z, 0.0f}};
    }
    static Lanes Load(const float* f) {
        return {{f[0], f[1], f[2], f[3]}};
    }
    void Store(float* f) const {
        for (int i = 0; i < 4; ++i) f[i] = v[i];
    }
    bool Numbers() const {
        return !std::isnan(v[0]) && !std::isnan(v[1]) && !std::isnan(v[2]);
    }
    template <typename F>
    static Lanes Each(Lanes a, Lanes b, F f) {
        return {{f(a.v[0], b.v[0]), f(a.v[1], b.v[1]), f(a.v[2], b.v[2]), f(a.v[3], b.v[3])}};
    }
    friend Lanes operator+(Lanes a, Lanes b) {
        return Each(a, b, [](float x, float y) { return x + y; });
    }
    friend Lanes operator-(Lanes a, Lanes b) {
        return Each(a, b, [](float x, float y) { return x - y; });
    }
    friend Lanes operator*(Lanes a, float s) {
        return {{a.v[0] * s, a.v[1] * s, a.v[2] * s, a.v[3] * s}};
    }
    friend Lanes Min(Lanes a, Lanes b) {
        return Each(a, b, [](float x, float y) { return Mathf::Min(x, y); });
    }
    friend Lanes Max(Lanes a, Lanes b) {
        return Each(a, b, [](float x, float y) { return Mathf::Max(x, y); });
    }
    Vector3 xyz() const {
        return {v[0], v[1], v[2]};
    }
#endif
};

// A box that starts at its first point and takes each next one as Bounds::Encapsulate does:
// through its min and max and back to centre and size every time, roundings and all.
struct GrowingBox {
    Lanes center{};
    Lanes size{};
    bool any = false;
    void Start(Lanes p) {
        center = p;
        size = Lanes::Point(Vector3::zero());
        any = true;
    }
    void Take(Lanes p) {
        const Lanes extents = size * 0.5f;
        const Lanes lo = Min(center - extents, p);
        const Lanes hi = Max(center + extents, p);
        size = hi - lo;
        center = lo + size * 0.5f;
    }
    void Add(Lanes p) {
        if (any) {
            Take(p);
        } else {
            Start(p);
        }
    }
    Bounds box() const { return Bounds(center.xyz(), size.xyz()); }
};

// The eight corners of a joint's box (from lo to hi in bind space) through the joint, in the
// order the renderer's box takes them (x fastest).
inline void JointCorners(const glm::mat4& world, const glm::mat4& bind, Vector3 lo, Vector3 hi,
                         Lanes (&corners)[8]) {
    // The skin matrix jointWorld x bindpose, column by column as glm's product sums it.
    Lanes skin[4];
    for (int c = 0; c < 4; ++c) {
        skin[c] = Lanes::Column(world, 0) * bind[c][0] + Lanes::Column(world, 1) * bind[c][1] +
                  Lanes::Column(world, 2) * bind[c][2] + Lanes::Column(world, 3) * bind[c][3];
    }
    // A corner through the joint is (column 0 x + column 1 y) + (column 2 z + column 3), the
    // sums MultiplyPoint3x4 makes in this order; each part takes one of two values, so the
    // parts are made once and the eight corners come out bit for bit as one at a time would.
    const Lanes x0 = skin[0] * lo.x, x1 = skin[0] * hi.x;
    const Lanes y0 = skin[1] * lo.y, y1 = skin[1] * hi.y;
    const Lanes z0 = skin[2] * lo.z + skin[3], z1 = skin[2] * hi.z + skin[3];
    const Lanes xy00 = x0 + y0, xy10 = x1 + y0, xy01 = x0 + y1, xy11 = x1 + y1;
    corners[0] = xy00 + z0;
    corners[1] = xy10 + z0;
    corners[2] = xy01 + z0;
    corners[3] = xy11 + z0;
    corners[4] = xy00 + z1;
    corners[5] = xy10 + z1;
    corners[6] = xy01 + z1;
    corners[7] = xy11 + z1;
}

// Whether a joint carries a box: one of the vertices it moves.
bool Boxed(const Bounds& box) {
    return !(box.size == Vector3::zero() && box.center == Vector3::zero());
}

}  // namespace

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return {};
    return blendShapes[static_cast<std::size_t>(index)].name;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i) {
        if (blendShapes[static_cast<std::size_t>(i)].name == shapeName) return i;
    }
    return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    const auto slot = static_cast<std::size_t>(index);
    return slot < weights_.size() ? weights_[slot] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("render", "skinned mesh '" + gameObject().name + "' has no blend shape " +
                                       std::to_string(index) + " (it has " +
                                       std::to_string(blendShapeCount()) + ")");
        }
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    if (weights_.size() <= slot) weights_.resize(blendShapes.size(), 0.0f);
    weights_[slot] = weight;
}

Vector3 SkinnedMeshRenderer::blendedScale() const {
    Vector3 scale = Vector3::one();
    for (int i = 0; i < blendShapeCount(); ++i) {
        const float w = GetBlendShapeWeight(i) / 100.0f;
        scale += (blendShapes[static_cast<std::size_t>(i)].fullWeightScale - Vector3::one()) * w;
    }
    return scale;
}

Color SkinnedMeshRenderer::drawColor() const {
    const std::shared_ptr<Material> main = sharedMaterial();
    return main ? main->color * color : color;
}

bool SkinnedMeshRenderer::skinnedDraw() const {
    if (!sharedMesh || !sharedMesh->skinned() || bones.size() < sharedMesh->bindposes.size()) return false;
    for (std::size_t i = 0; i < sharedMesh->bindposes.size(); ++i) {
        if (!bones[i]) return false;
    }
    return true;
}

std::vector<Matrix4x4> SkinnedMeshRenderer::SkinMatrices() const {
    std::vector<Matrix4x4> skin;
    if (!skinnedDraw()) return skin;
    skin.reserve(sharedMesh->bindposes.size());
    for (std::size_t i = 0; i < sharedMesh->bindposes.size(); ++i) {
        skin.push_back(bones[i]->localToWorldMatrix() * sharedMesh->bindposes[i]);
    }
    return skin;
}

std::vector<float> SkinnedMeshRenderer::ShapeFractions() const {
    std::vector<float> fractions;
    if (!sharedMesh) return fractions;
    for (int i = 0; i < sharedMesh->blendShapeCount(); ++i)
        fractions.push_back(GetBlendShapeWeight(i) / 100.0f);
    return fractions;
}

std::vector<Vector3> SkinnedMeshRenderer::BakeMesh() const {
    if (!sharedMesh) return {};
    std::vector<float> weights;
    weights.reserve(static_cast<std::size_t>(std::max(0, sharedMesh->blendShapeCount())));
    for (int i = 0; i < sharedMesh->blendShapeCount(); ++i) weights.push_back(GetBlendShapeWeight(i));
    if (skinnedDraw()) {
        const std::vector<Matrix4x4> skin = SkinMatrices();
        return DeformVertices(*sharedMesh, weights, &skin);
    }
    std::vector<Vector3> out = DeformVertices(*sharedMesh, weights);
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    for (Vector3& p : out) p = toWorld.MultiplyPoint3x4(p);
    return out;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (!skinnedDraw()) return Renderer::worldBounds();
    // Each joint carries the box of the vertices it moves: their corners through the joint.
    GrowingBox result;
    const std::size_t joints = std::min(sharedMesh->bindposes.size(), sharedMesh->jointBounds.size());
    for (std::size_t j = 0; j < joints; ++j) {
        const Bounds& box = sharedMesh->jointBounds[j];
        if (!Boxed(box)) continue;
        Lanes corners[8];
        JointCorners(bones[j]->localToWorldMatrix().m, sharedMesh->bindposes[j].m, box.min(), box.max(),
                     corners);
        for (const Lanes& p : corners) result.Add(p);
    }
    return result.any ? result.box() : Renderer::worldBounds();
}

void SkinnedBoxCorners::Learn(const std::shared_ptr<const Mesh>& mesh) {
    mesh_ = mesh;
    joints_.assign(mesh->bindposes.size(), Joint{});
    boxed_ = 0;
    for (std::size_t j = 0; j < std::min(mesh->bindposes.size(), mesh->jointBounds.size()); ++j) {
        const Bounds& box = mesh->jointBounds[j];
        if (!Boxed(box)) continue;
        joints_[j] = {true, box.min(), box.max()};
        ++boxed_;
    }
    points_.resize(8 * boxed_);
}

bool SkinnedBoxCorners::Take(const SkinnedMeshRenderer& renderer) {
    count_ = 0;
    const std::shared_ptr<const Mesh>& mesh = renderer.sharedMesh;
    // What skinnedDraw() asks, every bone's being there checked as the joints are read.
    if (!mesh || !mesh->skinned() || renderer.bones.size() < mesh->bindposes.size()) return false;
    if (mesh != mesh_) Learn(mesh);
    Lanes lo = Lanes::Point(Vector3::one() * std::numeric_limits<float>::infinity());
    Lanes hi = Lanes::Point(Vector3::one() * -std::numeric_limits<float>::infinity());
    // A corner that is not a number makes the sum of them all none (so may an overflow, which
    // only leaves the answer to the boxes).
    Lanes sum = Lanes::Point(Vector3::zero());
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        const Transform* bone = renderer.bones[j].Get();
        if (bone == nullptr) {
            count_ = 0;
            return false;
        }
        const Joint& joint = joints_[j];
        if (!joint.boxed) continue;
        Lanes corners[8];
        JointCorners(bone->localToWorldMatrix().m, mesh->bindposes[j].m, joint.lo, joint.hi, corners);
        Point* out = &points_[count_];
        for (int i = 0; i < 8; ++i) corners[i].Store(out[i].v);
        count_ += 8;
        // The hull in a tree of mins and maxes: nothing waits on the joints before.
        const Lanes low = Min(Min(Min(corners[0], corners[1]), Min(corners[2], corners[3])),
                              Min(Min(corners[4], corners[5]), Min(corners[6], corners[7])));
        const Lanes high = Max(Max(Max(corners[0], corners[1]), Max(corners[2], corners[3])),
                               Max(Max(corners[4], corners[5]), Max(corners[6], corners[7])));
        lo = Min(lo, low);
        hi = Max(hi, high);
        sum = sum + (((corners[0] + corners[1]) + (corners[2] + corners[3])) +
                     ((corners[4] + corners[5]) + (corners[6] + corners[7])));
    }
    lo_ = lo.xyz();
    hi_ = hi.xyz();
    numbers_ = sum.Numbers();
    return count_ > 0;
}

Bounds SkinnedBoxCorners::Box() const {
    GrowingBox box;
    for (std::size_t i = 0; i < count_; ++i) box.Add(Lanes::Load(points_[i].v));
    return box.box();
}

void SkinnedBoxCorners::Boxes(const SkinnedBoxCorners& a, const SkinnedBoxCorners& b, Bounds& boxA,
                              Bounds& boxB) {
    const std::size_t na = a.count_;
    const std::size_t nb = b.count_;
    if (na == 0 || nb == 0) {
        boxA = a.Box();
        boxB = b.Box();
        return;
    }
    // Two chains with nothing between them: the processor works on both at once.
    const Point* pa = a.points_.data();
    const Point* pb = b.points_.data();
    GrowingBox ga;
    GrowingBox gb;
    ga.Start(Lanes::Load(pa[0].v));
    gb.Start(Lanes::Load(pb[0].v));
    const std::size_t both = std::min(na, nb);
    for (std::size_t i = 1; i < both; ++i) {
        ga.Take(Lanes::Load(pa[i].v));
        gb.Take(Lanes::Load(pb[i].v));
    }
    for (std::size_t i = both; i < na; ++i) ga.Take(Lanes::Load(pa[i].v));
    for (std::size_t i = both; i < nb; ++i) gb.Take(Lanes::Load(pb[i].v));
    boxA = ga.box();
    boxB = gb.box();
}

bool SkinnedBoxCorners::SurelyApart(const SkinnedBoxCorners& a, const SkinnedBoxCorners& b) {
    if (a.count_ == 0 || b.count_ == 0 || !a.numbers_ || !b.numbers_) return false;
    // How far a box's ends can lie outside its corners' hull, on an axis where the hull's ends
    // are no further than R from zero and S apart. Each corner after the first moves the box's
    // low end by at most two roundings of numbers up to R (its new low end and centre) and the
    // high end by three (its new high end and centre, and the size, up to S); the half size is
    // exact. So each end lies within N (2R + S) u of the hull after N corners, u = 2^-24 the
    // largest relative rounding, counting min() and max()'s own rounding; two more terms cover
    // the rounding of this comparison, a sixteenth the roundings of the widening itself and the
    // ends' drift counted into R and S, and 2^-140 a corner numbers too small to round
    // relatively. An infinite hull gives an infinite (or not-a-number) widening: nothing is told.
    const auto widening = [](const SkinnedBoxCorners& c, float lo, float hi) {
        const float r = std::max(std::abs(lo), std::abs(hi));
        const auto n = static_cast<float>(c.count_);
        return (n + 2) * (2 * r + (hi - lo)) * (0x1p-24f * 1.0625f) + n * 0x1p-140f;
    };
    const float aLo[3] = {a.lo_.x, a.lo_.y, a.lo_.z}, aHi[3] = {a.hi_.x, a.hi_.y, a.hi_.z};
    const float bLo[3] = {b.lo_.x, b.lo_.y, b.lo_.z}, bHi[3] = {b.hi_.x, b.hi_.y, b.hi_.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float wa = widening(a, aLo[axis], aHi[axis]);
        const float wb = widening(b, bLo[axis], bHi[axis]);
        if (aHi[axis] + wa < bLo[axis] - wb || bHi[axis] + wb < aLo[axis] - wa) return true;
    }
    return false;
}

}  // namespace bq
