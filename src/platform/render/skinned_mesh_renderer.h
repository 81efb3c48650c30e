#pragma once
// A deformable piece of a 3D model: a loaded mesh with blend shapes and a skin, or a procedural
// shape stretched by its blend shapes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/runtime/ref.h"

namespace bq {

struct Mesh;
struct Matrix4x4;
class Transform;

// One blend shape by name. On a loaded mesh the shape moves the vertices (the mesh holds the
// offsets) and `fullWeightScale` stays one. A procedural shape cannot bend, so there a shape is
// a stretch of the whole piece: at weight 100 the piece is scaled by `fullWeightScale` in its
// own space; weights in between and beyond scale linearly (a weight of 50 with a scale of 1.2
// gives 1.1; negative weights shrink).
struct BlendShape {
    std::string name;
    Vector3 fullWeightScale = Vector3::one();
};

// A mesh whose shape the game bends through blend-shape weights (the body's growth and the
// female shape pair). With a loaded `sharedMesh` the renderer morphs and skins it on the GPU:
// each vertex follows its joints in `bones` (the mesh's joint order). Without one it is drawn
// like a MeshRenderer of the same kind, scaled by blendedScale() before the object's
// transform. Weights start at 0; they are not clamped, since the growth rule may push them
// past 100 on purpose.
class SkinnedMeshRenderer : public Renderer {
  public:
    std::string mesh{MeshKind::Capsule};     // shape name, one of MeshKind
    std::shared_ptr<const Mesh> sharedMesh;  // a model's mesh; none: the shape above
    std::vector<Ref<Transform>> bones;       // the skin's joints, by the mesh's joint index
    Color color = Color::white();            // tint over the material's colour
    std::vector<BlendShape> blendShapes;     // designer: the mesh's shapes by index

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

    // Whether the loaded mesh is drawn skinned: it has a skin and every joint is still there.
    bool skinnedDraw() const;
    // One matrix per joint, jointWorld x bindpose (empty when not skinnedDraw()).
    std::vector<Matrix4x4> SkinMatrices() const;
    // The current weights for the GPU, one per shape of the loaded mesh, as fractions (/100).
    std::vector<float> ShapeFractions() const;
    // The loaded mesh's vertices in world space as drawn now (shapes, skin, transform).
    std::vector<Vector3> BakeMesh() const;
    // A skinned mesh's box follows its joints; otherwise the Renderer's.
    Bounds worldBounds() const override;

  private:
    std::vector<float> weights_;
    bool warned_ = false;
};

// What a skinned box is made of, taken once: every joint's box corners through the joint, in
// the order worldBounds() takes them, and the plain hull of those corners. They hold the joints
// as they were when taken; take them again once one moves.
//
// The box goes through centre and size at every corner, and each of those steps rounds, so it
// depends on every corner in turn and each box is one long chain of dependent sums. Two boxes
// made side by side take about the time of one, and two hulls far enough apart tell that the
// boxes cannot meet without making either.
class SkinnedBoxCorners {
  public:
    // The renderer's corners as its joints are now; false (and none kept) when its box is not
    // made of them: not skinnedDraw(), or no joint carries a box (worldBounds() is the
    // Renderer's then).
    bool Take(const SkinnedMeshRenderer& renderer);
    std::size_t count() const { return count_; }
    // The renderer's worldBounds() when they were taken, to the bit.
    Bounds Box() const;
    // The two boxes, each to the bit as Box(), made side by side.
    static void Boxes(const SkinnedBoxCorners& a, const SkinnedBoxCorners& b, Bounds& boxA, Bounds& boxB);
    // True only when the two Box()es do not intersect (Bounds::Intersects is false): the hulls
    // are apart on an axis by more than the most the boxes' roundings can widen them. False
    // when that cannot be told this way (near, touching, or a corner that is not a number).
    static bool SurelyApart(const SkinnedBoxCorners& a, const SkinnedBoxCorners& b);

  private:
    struct alignas(16) Point {
        float v[4];
    };
    // A bind pose's joint: whether it carries a box, and the box's ends in bind space.
    struct Joint {
        bool boxed = false;
        Vector3 lo;
        Vector3 hi;
    };
    // Reads the mesh's joints once; taken again whenever the renderer holds another mesh.
    void Learn(const std::shared_ptr<const Mesh>& mesh);

    std::shared_ptr<const Mesh> mesh_;  // the mesh joints_ were read from
    std::vector<Joint> joints_;         // one a bind pose
    std::size_t boxed_ = 0;             // joints that carry a box
    std::vector<Point> points_;         // the first count_ are the corners; room kept for more
    std::size_t count_ = 0;
    Vector3 lo_;  // the hull: the least and the greatest corner on each axis
    Vector3 hi_;
    bool numbers_ = false;  // the corners add up to a number: none of them is NaN
};

}  // namespace bq
