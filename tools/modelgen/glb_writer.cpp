/*
 * Turns a model held in memory into one binary glTF file. Vertex arrays, indices and bind matrices
 * all go through a single packer, which appends them to buffer 0 and hands back accessor indices
 * for the meshes and the skin to refer to. Everything with a direction or a place is mirrored in X
 * on its way out, so the model itself stays in the game's space. Node, mesh and material indices
 * are kept as they are in the model, since the arrays are written in the same order. For a skinned
 * model the joints have to be bound, with the nodes in their rest pose, before it is written.
 */
#include "glb_writer.h"

#include <cmath>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace bq::modelgen {

namespace {

// Our left-handed space to glTF's right-handed one: mirror X.
Vector3 Mirror(Vector3 v) {
    // This suits blend shape deltas and normals as well as points, because the mirror is linear
    // and has no offset.
    return {-v.x, v.y, v.z};
}
Quaternion Mirror(Quaternion q) {
    // A rotation axis mirrors the opposite way to a point: the part along X stays and the parts
    // along Y and Z change sign. A turn about X is therefore unchanged, while one about Y or Z
    // runs backwards.
    return {q.x, -q.y, -q.z, q.w};
}
Matrix4x4 Mirror(const Matrix4x4& m) {
    // The flip is its own inverse, so flip * m * flip is the same transform seen in mirrored
    // space: a translation of (2, 3, 4) becomes (-2, 3, 4). It also means a mirrored inverse bind
    // is still the inverse of the mirrored joint matrix.
    const Matrix4x4 flip = Matrix4x4::Scale({-1, 1, 1});
    return flip * m * flip;
}

// Appends raw bytes as a buffer view and an accessor over them.
class Packer {
  public:
    // Buffer 0 has to exist before the first Add, which writes straight into it. The packer keeps
    // only a reference, so the model must outlive it.
    explicit Packer(tinygltf::Model& gltf) : gltf_(gltf) { gltf_.buffers.resize(1); }

    int Add(const void* data, std::size_t bytes, int componentType, int type, std::size_t count, int target,
            bool normalized = false) {
        // glTF wants accessor data aligned to its component size. Padding to 4 bytes covers the
        // floats and 32-bit indices used here: after 6 bytes of data, two zeros are added and the
        // next view starts at 8.
        std::vector<unsigned char>& buffer = gltf_.buffers[0].data;
        while (buffer.size() % 4) buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        buffer.resize(buffer.size() + bytes);
        std::memcpy(buffer.data() + view.byteOffset, data, bytes);
        gltf_.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(gltf_.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        accessor.normalized = normalized;
        gltf_.accessors.push_back(accessor);
        return static_cast<int>(gltf_.accessors.size()) - 1;
    }

    int Vec3(const std::vector<Vector3>& values, bool withBounds) {
        std::vector<float> flat;
        flat.reserve(values.size() * 3);
        // The bounds are taken after mirroring, because they must describe the numbers in the
        // file: x from 1 to 3 in our space gives -3 to -1.
        std::vector<double> lo(3, 1e30), hi(3, -1e30);
        for (const Vector3& v0 : values) {
            const Vector3 v = Mirror(v0);
            const float c[3] = {v.x, v.y, v.z};
            for (int i = 0; i < 3; ++i) {
                flat.push_back(c[i]);
                lo[static_cast<std::size_t>(i)] =
                    std::min(lo[static_cast<std::size_t>(i)], static_cast<double>(c[i]));
                hi[static_cast<std::size_t>(i)] =
                    std::max(hi[static_cast<std::size_t>(i)], static_cast<double>(c[i]));
            }
        }
        const int a = Add(flat.data(), flat.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                          values.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
        // glTF requires minimum and maximum on POSITION accessors, those of blend shapes included;
        // normals can do without.
        if (withBounds) {
            gltf_.accessors[static_cast<std::size_t>(a)].minValues = lo;
            gltf_.accessors[static_cast<std::size_t>(a)].maxValues = hi;
        }
        return a;
    }

  private:
    tinygltf::Model& gltf_;
};

}  // namespace

Matrix4x4 OutModel::WorldOf(int node) const {
    Matrix4x4 m = Matrix4x4::identity();
    for (int n = node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
        const OutNode& o = nodes[static_cast<std::size_t>(n)];
        // Each parent goes on the left, so the node's own transform is applied first and the
        // root's last. A child at x = 1 under an unrotated, unscaled parent at x = 2 ends at x =
        // 3. A node of -1 gives the identity.
        m = Matrix4x4::TRS(o.position, o.rotation, o.scale) * m;
    }
    return m;
}

void OutModel::BindJoints(const std::vector<int>& jointNodes) {
    joints = jointNodes;
    // This is a snapshot: moving a node afterwards does not update it, so bind again after any
    // change to the rest pose. Entry i belongs to joints[i], and glTF vertex joint numbers index
    // this list, not the nodes.
    inverseBind.clear();
    for (int j : joints) inverseBind.push_back(WorldOf(j).inverse());
}

bool WriteGlb(const OutModel& model, const std::string& path, std::string& error) {
    tinygltf::Model gltf;
    gltf.asset.version = "2.0";
    gltf.asset.generator = "brawnquest modelgen";
    Packer pack(gltf);

    for (const OutMaterial& m : model.materials) {
        tinygltf::Material material;
        material.name = m.name;
        material.pbrMetallicRoughness.baseColorFactor = {m.color.r, m.color.g, m.color.b, m.color.a};
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 0.8;
        gltf.materials.push_back(material);
    }
    for (const OutMesh& m : model.meshes) {
        tinygltf::Mesh mesh;
        mesh.name = m.name;
        // One set of vertex accessors is built per mesh and shared by its primitives, so vertices
        // are stored once however many parts there are.
        std::map<std::string, int> attributes;
        attributes["POSITION"] = pack.Vec3(m.positions, true);
        if (!m.normals.empty()) attributes["NORMAL"] = pack.Vec3(m.normals, false);
        if (!m.uv.empty()) {
            std::vector<float> flat;
            // Our v runs up and glTF's runs down: 0.25 becomes 0.75.
            for (const Vector2& t : m.uv) flat.insert(flat.end(), {t.x, 1.0f - t.y});
            attributes["TEXCOORD_0"] =
                pack.Add(flat.data(), flat.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2,
                         m.uv.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        if (!m.colors.empty()) {
            std::vector<std::uint8_t> flat;
            for (const Color& c : m.colors) {
                // Clamping comes first because a value beyond 0..1 would wrap when cast to a byte.
                // 0.5 gives 127.5, which rounds to 128; the normalized flag makes readers divide
                // by 255 again.
                for (float x : {c.r, c.g, c.b, c.a})
                    flat.push_back(
                        static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)));
            }
            attributes["COLOR_0"] =
                pack.Add(flat.data(), flat.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4,
                         m.colors.size(), TINYGLTF_TARGET_ARRAY_BUFFER, true);
        }
        if (!m.joints.empty()) {
            std::vector<std::uint8_t> j;
            std::vector<float> w;
            // The two arrays are walked together, so there must be a weight entry for each joint
            // entry.
            for (std::size_t i = 0; i < m.joints.size(); ++i) {
                j.insert(j.end(), m.joints[i].begin(), m.joints[i].end());
                w.insert(w.end(), m.weights[i].begin(), m.weights[i].end());
            }
            attributes["JOINTS_0"] =
                pack.Add(j.data(), j.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4,
                         m.joints.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
            attributes["WEIGHTS_0"] =
                pack.Add(w.data(), w.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                         m.weights.size(), TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // Shapes belong to the whole mesh here, and glTF wants the same number of targets on each
        // of its primitives, so every part gets the full list.
        std::vector<std::map<std::string, int>> targets;
        std::vector<tinygltf::Value> names;
        for (const OutShape& shape : m.shapes) {
            std::map<std::string, int> target;
            target["POSITION"] = pack.Vec3(shape.deltaVertices, true);
            if (!shape.deltaNormals.empty()) target["NORMAL"] = pack.Vec3(shape.deltaNormals, false);
            targets.push_back(target);
            names.emplace_back(shape.name);
        }
        for (const OutPart& part : m.parts) {
            // Mirroring turns the winding: swap two corners of every triangle.
            std::vector<std::uint32_t> indices;
            // One or two indices left over at the end are dropped. {0, 1, 2} is written as {0, 2,
            // 1}.
            for (std::size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
                indices.insert(indices.end(),
                               {part.triangles[i], part.triangles[i + 2], part.triangles[i + 1]});
            }
            tinygltf::Primitive prim;
            prim.attributes = attributes;
            prim.indices =
                pack.Add(indices.data(), indices.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                         TINYGLTF_TYPE_SCALAR, indices.size(), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            prim.material = part.material;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.targets = targets;
            mesh.primitives.push_back(prim);
        }
        if (!names.empty()) {
            tinygltf::Value::Object extras;
            // glTF has no field for blend shape names; targetNames in the mesh extras is the usual
            // convention, in the same order as the targets.
            extras["targetNames"] = tinygltf::Value(names);
            mesh.extras = tinygltf::Value(extras);
        }
        gltf.meshes.push_back(mesh);
    }
    if (!model.joints.empty()) {
        tinygltf::Skin skin;
        skin.name = "Skeleton";
        skin.joints = model.joints;
        std::vector<float> flat;
        for (const Matrix4x4& m : model.inverseBind) {
            const Matrix4x4 g = Mirror(m);
            // glTF reads the sixteen floats column by column, so this relies on the matrix storing
            // them that way.
            flat.insert(flat.end(), g.data(), g.data() + 16);
        }
        skin.inverseBindMatrices = pack.Add(flat.data(), flat.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                            TINYGLTF_TYPE_MAT4, model.inverseBind.size(), 0);
        gltf.bufferViews[static_cast<std::size_t>(gltf.accessors.back().bufferView)].target = 0;
        gltf.skins.push_back(skin);
    }
    tinygltf::Scene scene;
    scene.name = "Scene";
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const OutNode& o = model.nodes[i];
        tinygltf::Node node;
        node.name = o.name;
        const Vector3 p = Mirror(o.position);
        // Transforms equal to glTF's defaults are left out, which readers take as the same thing.
        if (p != Vector3::zero()) node.translation = {p.x, p.y, p.z};
        const Quaternion q = Mirror(o.rotation);
        if (!(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1)) node.rotation = {q.x, q.y, q.z, q.w};
        if (o.scale != Vector3::one()) node.scale = {o.scale.x, o.scale.y, o.scale.z};
        node.mesh = o.mesh;
        // Index 0 is the one skin written above, which exists only if the model has joints.
        if (o.skinned) node.skin = 0;
        gltf.nodes.push_back(node);
        if (o.parent >= 0) {
            // The parent is looked up among the nodes already written, which is why parents must
            // come before children in the model.
            gltf.nodes[static_cast<std::size_t>(o.parent)].children.push_back(static_cast<int>(i));
        } else {
            scene.nodes.push_back(static_cast<int>(i));
        }
    }
    gltf.scenes.push_back(scene);
    gltf.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The flags embed images, embed buffers, turn pretty printing off and choose the binary form,
    // so the result is a single file.
    if (!writer.WriteGltfSceneToFile(&gltf, path, true, true, false, true)) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace bq::modelgen
