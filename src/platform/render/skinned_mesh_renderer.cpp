#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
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
    void Add(Lanes p) {
        if (!any) {
            center = p;
            size = Lanes::Point(Vector3::zero());
            any = true;
            return;
        }
        const Lanes extents = size * 0.5f;
        const Lanes lo = Min(center - extents, p);
        const Lanes hi = Max(center + extents, p);
        size = hi - lo;
        center = lo + size * 0.5f;
    }
    Bounds box() const { return Bounds(center.xyz(), size.xyz()); }
};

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
        if (box.size == Vector3::zero() && box.center == Vector3::zero()) continue;
        const glm::mat4 world = bones[j]->localToWorldMatrix().m;
        const glm::mat4& bind = sharedMesh->bindposes[j].m;
        // The skin matrix jointWorld x bindpose, column by column as glm's product sums it.
        Lanes skin[4];
        for (int c = 0; c < 4; ++c) {
            skin[c] = Lanes::Column(world, 0) * bind[c][0] + Lanes::Column(world, 1) * bind[c][1] +
                      Lanes::Column(world, 2) * bind[c][2] + Lanes::Column(world, 3) * bind[c][3];
        }
        const Vector3 lo = box.min();
        const Vector3 hi = box.max();
        // A corner through the joint is (column 0 x + column 1 y) + (column 2 z + column 3), the
        // sums MultiplyPoint3x4 makes in this order; each part takes one of two values, so the
        // parts are made once and the eight corners come out bit for bit as one at a time would.
        const Lanes x0 = skin[0] * lo.x, x1 = skin[0] * hi.x;
        const Lanes y0 = skin[1] * lo.y, y1 = skin[1] * hi.y;
        const Lanes z0 = skin[2] * lo.z + skin[3], z1 = skin[2] * hi.z + skin[3];
        const Lanes xy00 = x0 + y0, xy10 = x1 + y0, xy01 = x0 + y1, xy11 = x1 + y1;
        result.Add(xy00 + z0);
        result.Add(xy10 + z0);
        result.Add(xy01 + z0);
        result.Add(xy11 + z0);
        result.Add(xy00 + z1);
        result.Add(xy10 + z1);
        result.Add(xy01 + z1);
        result.Add(xy11 + z1);
    }
    return result.any ? result.box() : Renderer::worldBounds();
}

}  // namespace bq
