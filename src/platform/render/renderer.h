#pragma once
// What every drawable scene piece shares: its materials and its box in local space.

#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/material.h"
#include "platform/runtime/component.h"

namespace bq {

// A drawable component. It holds the materials it is drawn with, shared with every other
// renderer that was given the same ones, until game code asks for its own through material()
// or materials(): from then on that slot is a private copy, so colouring one character never
// touches another. The renderer draws nothing while the component is disabled or its object
// inactive.
class Renderer : public Component {
  public:
    // Designer: the materials by slot; slot 0 is the main one.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Designer: the mesh's box in the object's own space (before its transform).
    Bounds localBounds{Vector3::zero(), Vector3::one()};

    // Slot 0 as authored or last assigned; nullptr when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    // This renderer's own copy of slot 0, made on first use (an empty material when the
    // renderer has none).
    std::shared_ptr<Material> material();
    // Replaces slot 0 (added when the list is empty); the renderer takes it as its own.
    void SetMaterial(std::shared_ptr<Material> value);
    // Every slot as this renderer's own copy, made on first use.
    std::vector<std::shared_ptr<Material>> materials();
    // Replaces the whole list; the renderer takes every entry as its own.
    void SetMaterials(std::vector<std::shared_ptr<Material>> values);

    // The box around the mesh in world space: the eight corners of localBounds, stretched by
    // shapeScale(), through the object's local-to-world matrix.
    virtual Bounds worldBounds() const;
    // How the drawn shape is stretched in the object's own space before its transform.
    virtual Vector3 shapeScale() const { return Vector3::one(); }

  private:
    // Slots already replaced by a private copy; kept beside sharedMaterials so designers can
    // fill the list directly.
    std::vector<bool> owned_;
    void Own(std::size_t slot);
};

}  // namespace bq
