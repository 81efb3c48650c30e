#pragma once
// 3D models loaded from glTF 2.0 binary files (.glb): a node tree with meshes, materials,
// blend shapes and skins, and its copy into a scene.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/material.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace bq {

class GameObject;
class Scene;
class Transform;

// A material as the model names it: its base colour (times the vertex colours) and picture.
// `material` is made once at load, shared by every copy of the model unless the copy's
// resolver hands out its own.
struct ModelMaterial {
    std::string name;
    Color baseColor = Color::white();
    std::shared_ptr<Texture2D> baseColorTexture;
    std::shared_ptr<Material> material;
};

// One node: a named transform, maybe drawing a mesh (rigid, or skinned by `skin`).
struct ModelNode {
    std::string name;
    int parent = -1;
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::one();
    int mesh = -1;                // index into Model::meshes
    std::vector<int> jointNodes;  // skinned meshes: the node of each joint, in the mesh's order
};

// A drawable mesh and the material of each of its sub-meshes (index into Model::materials).
struct ModelMesh {
    std::shared_ptr<const Mesh> mesh;
    std::vector<int> materials;
};

// A loaded model in the scene's space. glTF is right-handed and ours is left-handed: the
// loader mirrors X (positions, normals, shape offsets, rotations, bind poses, winding), so a
// model authored facing +Z with its right hand at -X faces +Z with its right hand at +X here.
struct Model {
    std::string source;            // the file it came from, for messages
    std::vector<ModelNode> nodes;  // parents before children
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;

    // -1 when no node has that name.
    int FindNode(std::string_view name) const;
    // Bytes of mesh data and pictures held in memory.
    std::size_t memoryBytes() const;
};

// How much of a model a load keeps. A run that draws nothing reads only the meshes' bounds,
// joint boxes, bind poses and shape names (Mesh::DropVertexData). The program's window needs
// the vertices only until its renderer has copied them to the GPU (UntilUploaded); anything
// else that draws (tests, tools, the browser) keeps them all.
enum class ModelContent { Full, UntilUploaded, Bounds };

// A model or the reason there is none. The error names the file and what is wrong with it.
struct ModelLoadResult {
    std::shared_ptr<const Model> model;
    std::string error;
};

// Reads a .glb. Refused with an error: a file that is missing or unreadable, broken buffers or
// accessors, primitives other than triangles, a skin with more joints than kMaxSkinJoints, a
// mesh with more than kMaxBlendShapes shapes, and meshes whose shape counts or names differ
// (the pieces of one body grow together, so they must share their shapes).
// With ModelContent::Bounds each mesh is checked in full and then drops its vertex data.
ModelLoadResult LoadModel(const std::filesystem::path& file, ModelContent content = ModelContent::Full);
ModelLoadResult LoadModelFromMemory(const std::vector<unsigned char>& bytes, const std::string& source,
                                    ModelContent content = ModelContent::Full);

// A model file read the first time it is asked for, then kept: a model nobody shows costs no
// time at start and no memory. A file that is missing or broken is reported once, by the
// first Get(), and gives no model from then on.
class ModelFile {
  public:
    // WHAT names the file's use in the error ("the built-in dumbbell is used").
    ModelFile(std::filesystem::path file, std::string what, ModelContent content = ModelContent::Full);
    std::shared_ptr<const Model> Get();
    // Set once a Get() found the file missing or broken.
    const std::string& error() const { return error_; }
    bool loaded() const { return tried_; }

  private:
    std::filesystem::path file_;
    std::string what_;
    ModelContent content_;
    bool tried_ = false;
    std::shared_ptr<const Model> model_;
    std::string error_;
};

// A model at hand or a model file read when first asked for: what a template builds from.
class ModelRef {
  public:
    ModelRef() = default;
    ModelRef(std::shared_ptr<const Model> model)
        : model_(std::move(model)) {}  // NOLINT(google-explicit-constructor)
    ModelRef(std::shared_ptr<ModelFile> file)
        : file_(std::move(file)) {}  // NOLINT(google-explicit-constructor)
    // Null when there is none, or the file is broken.
    std::shared_ptr<const Model> Get() const { return model_ ? model_ : file_ ? file_->Get() : nullptr; }
    ModelFile* file() const { return file_.get(); }

  private:
    std::shared_ptr<const Model> model_;
    std::shared_ptr<ModelFile> file_;
};

// Picks the material a copy draws a model material with; returning nullptr keeps the model's.
using ModelMaterialResolver = std::function<std::shared_ptr<Material>(const ModelMaterial&)>;

// Copies MODEL's node tree into SCENE under PARENT: an object per node, named as the node,
// with its local position, rotation and scale; rigid mesh nodes get a MeshRenderer, skinned
// ones a SkinnedMeshRenderer wired to the copied joints, with the mesh's blend shapes by name.
// Returns the root object (named ROOTNAME) holding the model's top nodes.
GameObject* InstantiateModel(Scene& scene, Transform* parent, const Model& model, std::string rootName,
                             const ModelMaterialResolver& resolve = {});

}  // namespace bq
