#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <string>

#include "platform/math/matrix4x4.h"
#include "platform/render/mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/transform.h"

namespace bq {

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
    Bounds result;
    bool any = false;
    const std::size_t joints = std::min(sharedMesh->bindposes.size(), sharedMesh->jointBounds.size());
    for (std::size_t j = 0; j < joints; ++j) {
        const Bounds& box = sharedMesh->jointBounds[j];
        if (box.size == Vector3::zero() && box.center == Vector3::zero()) continue;
        const glm::mat4 skin = (bones[j]->localToWorldMatrix() * sharedMesh->bindposes[j]).m;
        const Vector3 lo = box.min();
        const Vector3 hi = box.max();
        // A corner through the joint is (column 0 x + column 1 y) + (column 2 z + column 3), the
        // sums MultiplyPoint3x4 makes in this order; each part takes one of two values, so the
        // parts are made once and the eight corners come out bit for bit as one at a time would.
        const glm::vec4 alongX[2] = {skin[0] * lo.x, skin[0] * hi.x};
        const glm::vec4 alongY[2] = {skin[1] * lo.y, skin[1] * hi.y};
        const glm::vec4 inPlane[4] = {alongX[0] + alongY[0], alongX[1] + alongY[0], alongX[0] + alongY[1],
                                      alongX[1] + alongY[1]};
        const glm::vec4 moved[2] = {skin[2] * lo.z + skin[3] * 1.0f, skin[2] * hi.z + skin[3] * 1.0f};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 r = inPlane[corner & 3] + moved[corner >> 2];
            const Vector3 p{r.x, r.y, r.z};
            if (!any) {
                result = Bounds(p, Vector3::zero());
                any = true;
            } else {
                result.Encapsulate(p);
            }
        }
    }
    return any ? result : Renderer::worldBounds();
}

}  // namespace bq
