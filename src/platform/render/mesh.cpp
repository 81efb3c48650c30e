#include "platform/render/mesh.h"

#include <algorithm>
#include <type_traits>

namespace bq {

namespace {

// A box that starts empty and takes the first point as its only corner.
struct BoxBuilder {
    Bounds box;
    bool any = false;
    void Add(Vector3 p) {
        if (!any) {
            box = Bounds(p, Vector3::zero());
            any = true;
        } else {
            box.Encapsulate(p);
        }
    }
};

}  // namespace

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::RecalculateBounds() {
    BoxBuilder all;
    std::vector<BoxBuilder> joints(bindposes.size());
    const bool withJoints = skinned();
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        all.Add(vertices[v]);
        // Each shape's far reach on its own covers the mixes the game drives.
        Vector3 reachLow = vertices[v];
        Vector3 reachHigh = vertices[v];
        for (const MeshBlendShape& shape : blendShapes) {
            if (v >= shape.deltaVertices.size()) continue;
            reachLow += shape.deltaVertices[v] * kShapeReachLow;
            reachHigh += shape.deltaVertices[v] * kShapeReachHigh;
        }
        if (!withJoints) continue;
        const BoneWeight& bw = boneWeights[v];
        for (std::size_t k = 0; k < 4; ++k) {
            if (bw.weight[k] <= 0 || bw.index[k] >= joints.size()) continue;
            BoxBuilder& box = joints[bw.index[k]];
            box.Add(vertices[v]);
            box.Add(reachLow);
            box.Add(reachHigh);
        }
    }
    bounds = all.box;
    jointBounds.clear();
    for (const BoxBuilder& b : joints) jointBounds.push_back(b.box);
}

void Mesh::DropVertexData() {
    // `list = {}` would only empty a list and keep its memory.
    auto drop = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
    // Bind poses only count with a weight for every vertex; with no vertices left, a mesh that
    // was not skinned would seem to be, so it gives them up too (nothing reads them unskinned).
    if (!skinned()) drop(bindposes);
    drop(vertices);
    drop(normals);
    drop(uv);
    drop(colors);
    drop(boneWeights);
    drop(triangles);
    for (MeshBlendShape& shape : blendShapes) {
        drop(shape.deltaVertices);
        drop(shape.deltaNormals);
    }
}

std::size_t Mesh::memoryBytes() const {
    std::size_t bytes = vertices.size() * sizeof(Vector3) + normals.size() * sizeof(Vector3) +
                        uv.size() * sizeof(Vector2) + colors.size() * sizeof(Color) +
                        boneWeights.size() * sizeof(BoneWeight) + bindposes.size() * sizeof(Matrix4x4) +
                        triangles.size() * sizeof(std::uint32_t) + subMeshes.size() * sizeof(SubMesh);
    for (const MeshBlendShape& shape : blendShapes) {
        bytes += (shape.deltaVertices.size() + shape.deltaNormals.size()) * sizeof(Vector3);
    }
    return bytes;
}

std::vector<Vector3> DeformVertices(const Mesh& mesh, const std::vector<float>& weights,
                                    const std::vector<Matrix4x4>* skin) {
    std::vector<Vector3> out = mesh.vertices;
    for (std::size_t s = 0; s < mesh.blendShapes.size() && s < weights.size(); ++s) {
        const float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const std::vector<Vector3>& delta = mesh.blendShapes[s].deltaVertices;
        for (std::size_t v = 0; v < out.size() && v < delta.size(); ++v) out[v] += delta[v] * w;
    }
    if (!skin || !mesh.skinned()) return out;
    for (std::size_t v = 0; v < out.size(); ++v) {
        const BoneWeight& bw = mesh.boneWeights[v];
        Vector3 moved = Vector3::zero();
        for (std::size_t k = 0; k < 4; ++k) {
            if (bw.weight[k] <= 0 || bw.index[k] >= skin->size()) continue;
            moved += (*skin)[bw.index[k]].MultiplyPoint3x4(out[v]) * bw.weight[k];
        }
        out[v] = moved;
    }
    return out;
}

}  // namespace bq
