#include "platform/render/skinned_mesh_renderer.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"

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

}  // namespace bq
