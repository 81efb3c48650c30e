#pragma once
// What the generator writes: a node tree with skinned meshes, their blend shapes and
// materials, authored in the game's left-handed space and written as glTF 2.0 binary.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace bq::modelgen {

struct OutShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
};

struct OutPart {
    std::vector<unsigned> triangles;  // counter-clockwise seen from outside, in our space
    int material = 0;
};

struct OutMesh {
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;                          // v up, as our textures run; may be empty
    std::vector<Color> colors;                        // may be empty
    std::vector<std::array<std::uint8_t, 4>> joints;  // empty: rigid
    std::vector<std::array<float, 4>> weights;
    std::vector<OutPart> parts;
    std::vector<OutShape> shapes;
};

struct OutNode {
    std::string name;
    int parent = -1;
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::one();
    int mesh = -1;
    bool skinned = false;  // uses the model's one skin
};

struct OutMaterial {
    std::string name;
    Color color = Color::white();
};

struct OutModel {
    std::vector<OutNode> nodes;  // parents before children
    std::vector<OutMesh> meshes;
    std::vector<OutMaterial> materials;
    std::vector<int> joints;  // the skin's joint nodes
    std::vector<Matrix4x4> inverseBind;

    int AddNode(OutNode node) {
        nodes.push_back(std::move(node));
        return static_cast<int>(nodes.size()) - 1;
    }
    // A joint's world matrix from the node tree.
    Matrix4x4 WorldOf(int node) const;
    // Bind poses from the joints' current world matrices.
    void BindJoints(const std::vector<int>& jointNodes);
};

// Writes MODEL as a .glb at PATH; false with a message on failure.
bool WriteGlb(const OutModel& model, const std::string& path, std::string& error);

}  // namespace bq::modelgen
