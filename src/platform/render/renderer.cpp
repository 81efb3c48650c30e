/*
 * Gives a renderer private materials on demand and computes its world box. The list of materials
 * runs parallel to the owned flags: reading through material() or materials() first copies slots
 * not yet flagged, while the setters flag what they store.
 */
#include "platform/render/renderer.h"

#include "platform/runtime/transform.h"

namespace bq {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::Own(std::size_t slot) {
    // The list may have been filled directly, so the flags catch up here; added slots count as
    // shared.
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), false);
    if (owned_[slot]) return;
    const std::shared_ptr<Material>& shared = sharedMaterials[slot];
    sharedMaterials[slot] = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    owned_[slot] = true;
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    Own(0);
    return sharedMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), false);
    sharedMaterials.front() = std::move(value);
    // Flagged as owned, so a later material() returns this same object instead of a copy.
    owned_.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t slot = 0; slot < sharedMaterials.size(); ++slot) Own(slot);
    return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> values) {
    sharedMaterials = std::move(values);
    owned_.assign(sharedMaterials.size(), true);
}

Bounds Renderer::worldBounds() const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Vector3 stretch = shapeScale();
    const Vector3 lo = Vector3::Scale(localBounds.min(), stretch);
    const Vector3 hi = Vector3::Scale(localBounds.max(), stretch);
    Bounds result(toWorld.MultiplyPoint(lo), Vector3::zero());
    // Bits 0, 1 and 2 pick the high x, y and z: corner 5 is (hi.x, lo.y, hi.z). Corner 0 already
    // started the box, which keeps the world origin out of it.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        result.Encapsulate(toWorld.MultiplyPoint(p));
    }
    return result;
}

}  // namespace bq
