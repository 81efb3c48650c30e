#pragma once
// A deformable piece of a 3D model: a procedural shape with blend shapes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace bq {

// One blend shape of a procedural mesh. Our meshes are made by the renderer, not loaded, so
// a shape is a stretch of the whole piece: at weight 100 the piece is scaled by
// `fullWeightScale` in its own space; weights in between and beyond scale linearly (a weight
// of 50 with a scale of 1.2 gives 1.1; negative weights shrink).
struct BlendShape {
    std::string name;
    Vector3 fullWeightScale = Vector3::one();
};

// A mesh whose shape the game bends through blend-shape weights (the body's growth and the
// female shape pair). It is drawn like a MeshRenderer of the same kind, scaled by
// blendedScale() before the object's transform. Weights start at 0; they are not clamped,
// since the growth rule may push them past 100 on purpose.
class SkinnedMeshRenderer : public Renderer {
  public:
    std::string mesh{MeshKind::Capsule};  // shape name, one of MeshKind
    Color color = Color::white();         // tint over the material's colour
    std::vector<BlendShape> blendShapes;  // designer: the mesh's shapes by index

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Empty text for an index out of range.
    std::string GetBlendShapeName(int index) const;
    // -1 when no shape has that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    // 0 for an index out of range.
    float GetBlendShapeWeight(int index) const;
    // An index out of range is logged once per renderer and ignored.
    void SetBlendShapeWeight(int index, float weight);

    // Per-axis scale of the weighted shapes together: 1 + sum of weight / 100 x (scale - 1).
    Vector3 blendedScale() const;
    Vector3 shapeScale() const override { return blendedScale(); }
    Color drawColor() const;

  private:
    std::vector<float> weights_;
    bool warned_ = false;
};

}  // namespace bq
