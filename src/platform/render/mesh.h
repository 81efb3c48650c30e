#pragma once
// Triangle meshes loaded from model files: vertices with normals, picture points and colours,
// sub-meshes by material slot, blend shapes and a skin.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace bq {

// The renderer's limits: what the skinning shader takes. A model asking for more is refused
// when it is loaded, so a mesh never reaches the GPU half-deformed.
inline constexpr int kMaxSkinJoints = 32;
inline constexpr int kMaxBlendShapes = 4;

// Up to four joints moving one vertex; weights sum to 1 (all 0 on an unskinned mesh).
struct BoneWeight {
    std::array<std::uint8_t, 4> index{};
    std::array<float, 4> weight{};
};

// One blend shape: per-vertex offsets at full weight (100), as the model names it.
struct MeshBlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;  // empty when the shape leaves the normals alone
};

// A run of triangles drawn with one material slot.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// A mesh in its own space. Every vertex list is either empty or as long as `vertices`.
// Skinned meshes carry one bind pose per joint (the inverse of the joint's world matrix when
// the mesh was bound), so a vertex lands at sum(weight x jointWorld x bindpose x vertex).
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // empty: white
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;
    std::vector<std::uint32_t> triangles;  // three indices a triangle, sub-mesh after sub-mesh
    std::vector<SubMesh> subMeshes;
    std::vector<MeshBlendShape> blendShapes;
    Bounds bounds;                    // of the vertices, blend shapes at rest
    std::vector<Bounds> jointBounds;  // per joint, in bind space: the vertices it moves, shapes included
    // Set by a load for the window (ModelContent::UntilUploaded): the renderer, which copies
    // a mesh to the GPU once for the whole run, drops its vertex data after that copy.
    bool dropAfterUpload = false;

    bool skinned() const { return !bindposes.empty() && boneWeights.size() == vertices.size(); }
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // -1 when no shape has that name.
    int GetBlendShapeIndex(const std::string& shapeName) const;

    // Bounds and per-joint bounds from the vertices. The joint boxes hold every vertex the joint
    // moves at any blend-shape weight from kShapeReachLow to kShapeReachHigh (x 100), so a
    // renderer's box holds the body however far the growth pushes its shapes.
    static constexpr float kShapeReachLow = -2.0f;
    static constexpr float kShapeReachHigh = 2.0f;
    void RecalculateBounds();
    // Frees what only drawing reads: the vertex lists, the triangles and the shapes' offsets.
    // Kept: the bounds and joint boxes (made from the vertices first), the skin's bind poses,
    // the sub-mesh ranges and the shapes' names, so skinned(), blendShapeCount() and the
    // renderers' world bounds answer as before. A run without a window keeps only this.
    void DropVertexData();
    // Bytes the vertex and index lists hold (what a model costs in memory before the GPU copy).
    std::size_t memoryBytes() const;
};

// The vertices of MESH with its blend shapes at WEIGHTS (0..100 a shape, missing ones 0) and,
// when SKIN is given (one matrix per joint: jointWorld x bindpose), skinned. Without a skin the
// result stays in the mesh's own space. The CPU twin of the renderer's shader, for bounds,
// picking and tests.
std::vector<Vector3> DeformVertices(const Mesh& mesh, const std::vector<float>& weights,
                                    const std::vector<Matrix4x4>* skin = nullptr);

}  // namespace bq
