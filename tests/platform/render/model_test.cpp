/*
 * Checks model loading from both ends: small glTF binaries built in memory give faults and shapes
 * with known answers, and the shipped .glb files give real rigs. TinyModel fills a tinygltf model
 * and serialises it, and the tests hand those bytes to the in-memory loader or write them to a
 * temporary file first. The shipped files are loaded with different content modes or by different
 * routes, then compared field by field. Where posing matters, a model is instantiated into a
 * Runtime's scene, its objects are walked and turned, and the world boxes are compared once the
 * whole rig has been posed.
 */
#include "platform/render/model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include "platform/math/matrix4x4.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "support/bounds_bits.h"

namespace bq {
namespace {

// The folder of this path matters as well as the file: two tests below scan it for .glb files, so
// a model added beside the character is tested too.
const std::filesystem::path kCharacter =
    std::filesystem::path(BQ_SOURCE_ASSETS_DIR) / "models" / "character.glb";

// A tiny glTF made in memory: one triangle per mesh, each mesh with SHAPES blend shapes,
// skinned to JOINTS joints when JOINTS > 0.
struct TinyModel {
    // The length of this list is the number of meshes. The default {0} gives one mesh without
    // blend shapes, while {3, 2} gives two meshes with three and two.
    std::vector<int> shapesPerMesh{0};
    int joints = 0;
    bool breakBuffer = false;

    // Builds the file in a fixed order: shared positions, then one mesh and one node per entry of
    // shapesPerMesh, then the joint nodes and their skin, then a scene listing all nodes. Node
    // indices follow from that order, so with two meshes Joint0 is node 2.
    std::vector<unsigned char> Bytes() const {
        tinygltf::Model m;
        m.asset.version = "2.0";
        m.buffers.resize(1);
        // Appends raw data to the single buffer, wraps it in a view and an accessor of its own,
        // and returns the accessor's index, which is what primitives refer to. No padding is added
        // between blocks: the ones made here are 36, 12 and 48 bytes, all multiples of 4, so the
        // floats stay aligned.
        auto add = [&](const void* data, std::size_t bytes, int componentType, int type, std::size_t count) {
            std::vector<unsigned char>& b = m.buffers[0].data;
            tinygltf::BufferView view;
            view.buffer = 0;
            // The offset is the buffer's size before it grows. Read after the resize, it would
            // point past the data just added.
            view.byteOffset = b.size();
            view.byteLength = bytes;
            b.resize(b.size() + bytes);
            std::memcpy(b.data() + view.byteOffset, data, bytes);
            m.bufferViews.push_back(view);
            tinygltf::Accessor a;
            a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
            a.componentType = componentType;
            a.type = type;
            a.count = count;
            m.accessors.push_back(a);
            return static_cast<int>(m.accessors.size()) - 1;
        };
        const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const int pos =
            add(positions, sizeof(positions), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
        // The view holds 36 bytes, which is 3 positions of 12 bytes each. A count of 300 claims
        // 3600 bytes, while the file itself stays well-formed glTF, so the fault can be found only
        // by checking the accessor against its buffer.
        if (breakBuffer) m.accessors[static_cast<std::size_t>(pos)].count = 300;  // runs past the buffer
        for (std::size_t i = 0; i < shapesPerMesh.size(); ++i) {
            tinygltf::Primitive prim;
            prim.attributes["POSITION"] = pos;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            // Each shape reuses the position accessor as its deltas, so shapes add no data to the
            // buffer. At full weight a shape would move each vertex by its own position.
            for (int s = 0; s < shapesPerMesh[i]; ++s) prim.targets.push_back({{"POSITION", pos}});
            if (joints > 0) {
                // Each of the three vertices hangs on joint 0 with weight 1 and has zero weight in
                // its other three slots. Joint 0 exists whenever joints is above zero, so the same
                // data fits any joint count.
                const unsigned char j[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                const float w[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
                prim.attributes["JOINTS_0"] =
                    add(j, sizeof(j), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 3);
                prim.attributes["WEIGHTS_0"] =
                    add(w, sizeof(w), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 3);
            }
            tinygltf::Mesh mesh;
            mesh.name = "Mesh" + std::to_string(i);
            mesh.primitives.push_back(prim);
            m.meshes.push_back(mesh);
            tinygltf::Node node;
            node.name = "Node" + std::to_string(i);
            node.mesh = static_cast<int>(i);
            // The skin is appended after this loop, but its index is already known: there is just
            // one, so it is 0 for all meshes.
            if (joints > 0) node.skin = 0;
            m.nodes.push_back(node);
        }
        if (joints > 0) {
            // No inverse bind matrices are given. glTF then takes the identity for each joint, and
            // the loader is still expected to give one bind pose per joint.
            tinygltf::Skin skin;
            for (int j = 0; j < joints; ++j) {
                tinygltf::Node joint;
                joint.name = "Joint" + std::to_string(j);
                joint.translation = {0.5, 0, 0};
                m.nodes.push_back(joint);
                // Taken after the push, so size - 1 is the joint just added.
                skin.joints.push_back(static_cast<int>(m.nodes.size()) - 1);
            }
            m.skins.push_back(skin);
        }
        tinygltf::Scene scene;
        // All nodes are listed as roots of the scene, joints included, so no node has a parent and
        // a joint's translation is also its place in the model.
        for (std::size_t i = 0; i < m.nodes.size(); ++i) scene.nodes.push_back(static_cast<int>(i));
        m.scenes.push_back(scene);
        std::ostringstream out;
        tinygltf::TinyGLTF writer;
        // The last two arguments turn pretty printing off and binary output on, so the stream
        // holds a GLB container with the buffer in its binary chunk.
        writer.WriteGltfSceneToStream(&m, out, false, true);
        // Kept in a variable because str() returns a new string at each call, and both iterators
        // below must come from the same one.
        const std::string s = out.str();
        return {s.begin(), s.end()};
    }
};

// A refused model must come back as a null model plus an error that holds both the name given to
// the loader and a phrase specific to the fault. The table varies the fault and keeps the name, so
// an error that names the file but blames the wrong thing fails too.
TEST(ModelLoading, RefusesBadModelsNamingTheFileAndTheFault) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* expected;
    };
    TinyModel tooManyJoints;
    // One joint past the limit, the smallest count that must be refused. The expected phrase below
    // spells out 32, so a change of the limit in the message needs a change there as well.
    tooManyJoints.joints = kMaxSkinJoints + 1;
    TinyModel shapesDiffer;
    // Two meshes in one model, with three shapes and two. Either count would be accepted alone if
    // it is within the limit; it is the difference that is refused.
    shapesDiffer.shapesPerMesh = {3, 2};
    TinyModel tooManyShapes;
    tooManyShapes.shapesPerMesh = {kMaxBlendShapes + 1};
    TinyModel broken;
    broken.breakBuffer = true;
    std::vector<unsigned char> truncated = TinyModel{}.Bytes();
    // The GLB header at the front survives the cut and still states the full length, so the bytes
    // that are left are fewer than it claims.
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"truncated", truncated, "cannot read the model"},
        {"too many joints", tooManyJoints.Bytes(), "joints, the renderer takes 32"},
        {"shape counts differ", shapesDiffer.Bytes(), "blend shape count differs"},
        {"too many shapes", tooManyShapes.Bytes(), "blend shapes, the renderer takes"},
        {"broken buffer", broken.Bytes(), "runs past its buffer"},
    };
    for (const Case& c : cases) {
        // The name is just a label here: nothing called bad.glb is opened, and it has to reappear
        // in the error.
        const ModelLoadResult result = LoadModelFromMemory(c.bytes, "bad.glb");
        EXPECT_FALSE(result.model) << c.what;
        EXPECT_NE(result.error.find("bad.glb"), std::string::npos) << c.what << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.what << ": " << result.error;
    }
    const ModelLoadResult missing = LoadModel("/nonexistent/character.glb");
    EXPECT_FALSE(missing.model);
    EXPECT_NE(missing.error.find("/nonexistent/character.glb"), std::string::npos) << missing.error;
}

TEST(ModelLoading, AGoodTinyModelLoadsWithItsShapesAndSkin) {
    // The counterpart of the refusals: two meshes with equal shape counts and two joints, which
    // passes the same checks. It shows that they do not turn down multi-mesh or skinned models as
    // such.
    TinyModel good;
    good.shapesPerMesh = {2, 2};
    good.joints = 2;
    const ModelLoadResult result = LoadModelFromMemory(good.Bytes(), "good.glb");
    ASSERT_TRUE(result.model) << result.error;
    ASSERT_EQ(result.model->meshes.size(), 2u);
    // This is a reference into the loaded model, so result has to stay alive for as long as mesh
    // is used.
    const Mesh& mesh = *result.model->meshes[0].mesh;
    EXPECT_EQ(mesh.blendShapeCount(), 2);
    EXPECT_TRUE(mesh.skinned());
    EXPECT_EQ(mesh.bindposes.size(), 2u);
    // Mirrored into our left-handed space: glTF's +X is our -X.
    EXPECT_FLOAT_EQ(mesh.vertices[1].x, -1.0f);
    // The joint was written at x = 0.5, so the mirroring must reach node positions as well as
    // vertices. If just one of the two were mirrored, the skeleton would sit on the wrong side of
    // its mesh.
    EXPECT_FLOAT_EQ(
        result.model->nodes[static_cast<std::size_t>(result.model->FindNode("Joint0"))].position.x, -0.5f);
}

TEST(ModelLoading, AModelFileIsReadAtItsFirstUseAndABrokenOneReportedOnce) {
    // The process id in the folder name keeps test processes running at the same time from writing
    // and deleting each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bq_model_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path good = dir / "good.glb";
    const std::filesystem::path bad = dir / "bad.glb";
    // The stream is a temporary, so it is flushed and closed at the end of the statement. The file
    // is therefore complete when write returns and can be loaded at once.
    auto write = [](const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    TinyModel broken;
    broken.breakBuffer = true;
    write(bad, broken.Bytes());
    // Nothing is read before the first Get: the good file is written only after its ModelFile exists.
    ModelFile goodFile(good, "the built-in shape is used");
    ModelFile badFile(bad, "the built-in shape is used");
    EXPECT_FALSE(goodFile.loaded());
    write(good, TinyModel{}.Bytes());
    const std::shared_ptr<const Model> first = goodFile.Get();
    ASSERT_TRUE(first) << goodFile.error();
    // With the file gone, a second read could not succeed, so the same pointer coming back shows
    // that the first result was kept.
    std::filesystem::remove(good);
    EXPECT_EQ(goodFile.Get(), first) << "read once and kept";

    int errors = 0;
    // The comparison gives a bool, which adds 1 for an error and 0 for other levels. The listener
    // holds a reference to the local counter.
    Log::SetListener(
        [&](LogLevel level, std::string_view, std::string_view) { errors += level == LogLevel::Error; });
    // The first Get reads the file, fails and logs; the second must return null again without
    // another log entry, so the counter ends at 1 and not 2.
    EXPECT_FALSE(badFile.Get());
    EXPECT_FALSE(badFile.Get());
    // Cleared before the counter goes out of scope, as a later log entry would otherwise reach a
    // dead reference.
    Log::SetListener({});
    EXPECT_EQ(errors, 1);
    EXPECT_NE(badFile.error().find(bad.string()), std::string::npos) << badFile.error();
    // The text given to the ModelFile constructor becomes part of the error, so the log tells what
    // is used in place of the model as well as which file failed.
    EXPECT_NE(badFile.error().find("the built-in shape is used"), std::string::npos) << badFile.error();
    std::filesystem::remove_all(dir);
}

TEST(CharacterModel, HasTheBodyTheGrowthDrivesAndThePointsTheCharacterNeeds) {
    const ModelLoadResult result = LoadModel(kCharacter);
    ASSERT_TRUE(result.model) << result.error;
    const Model& model = *result.model;
    for (const char* name :
         {"Body", "Head", "HairShort", "HairLong", "HeadTop", "ElbowRight", "ElbowLeft", "HandPointRight",
          "HandPointLowerRight", "HandPointUpperRight", "HandPointLeft", "CameraCenter", "CameraPosition",
          "MoneySpawnLeft", "MoneySpawnRight", "NameLabel"}) {
        EXPECT_GE(model.FindNode(name), 0) << name;
    }
    const ModelNode& body = model.nodes[static_cast<std::size_t>(model.FindNode("Body"))];
    ASSERT_GE(body.mesh, 0);
    const Mesh& mesh = *model.meshes[static_cast<std::size_t>(body.mesh)].mesh;
    // The shapes are pinned by index as well as by name, so exporting them in another order fails
    // here. The count is asserted first because the next lines index up to 2.
    ASSERT_EQ(mesh.blendShapeCount(), 3);
    EXPECT_EQ(mesh.blendShapes[0].name, "Thin");
    EXPECT_EQ(mesh.blendShapes[1].name, "Female");
    EXPECT_EQ(mesh.blendShapes[2].name, "FemaleMuscle");
    EXPECT_TRUE(mesh.skinned());
    // Slot 0 is the dress the look colours.
    EXPECT_EQ(model
                  .materials[static_cast<std::size_t>(
                      model.meshes[static_cast<std::size_t>(body.mesh)].materials[0])]
                  .name,
              "Dress");
    // The right hand is on +X, as the character faces +Z.
    Runtime runtime(1);
    GameObject* root = InstantiateModel(runtime.scene(), nullptr, model, "Rig");
    std::vector<Transform*> open{&root->transform()};
    Transform* hand = nullptr;
    // A search with a stack: the last object is taken off and its children are put on, until the
    // name is found or nothing is left. The hand can therefore sit at any depth, and stays null if
    // no object has the name.
    while (!open.empty() && !hand) {
        Transform* t = open.back();
        open.pop_back();
        if (t->name() == "HandPointRight") hand = t;
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
    ASSERT_TRUE(hand);
    // The margin of 0.2 is on one side only, so a rig mirrored the wrong way round, with this hand
    // at negative x, fails clearly.
    EXPECT_GT(hand->position().x, 0.2f);
    // Every joint of the body is wired, and the body at rest is where the mesh says.
    auto* renderer = root->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->skinnedDraw());
    // At rest, each joint's matrix should cancel its bind pose, so baking gives the mesh's own
    // vertices back. The distance allows for rounding in the matrix products. Vertex 0 stands for
    // the rest; the size check covers the whole list.
    const std::vector<Vector3> baked = renderer->BakeMesh();
    ASSERT_EQ(baked.size(), renderer->sharedMesh->vertices.size());
    EXPECT_LT(Vector3::Distance(baked[0], renderer->sharedMesh->vertices[0]), 1e-4f);
}

// Every object under ROOT, depth first.
std::vector<Transform*> Walk(Transform& root) {
    std::vector<Transform*> all{&root};
    // The list serves as its own queue, so objects come out level by level: a root with children a
    // and b, where a has a child c, gives root, a, b, c. The size is read again on each pass
    // because the loop grows the list, and an index is used because growing can move the elements.
    for (std::size_t i = 0; i < all.size(); ++i)
        all.insert(all.end(), all[i]->children().begin(), all[i]->children().end());
    return all;
}

// A run without a window keeps of each mesh only what the rules read: the same skeleton,
// shapes and bounds as the full model, posed and grown, with no vertex data left.
TEST(ModelLoading, ABoundsOnlyLoadAnswersTheRulesAsTheFullModelDoes) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kCharacter.parent_path()))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    // Without this, a wrong or nearly empty folder would let the loop below pass with little or
    // nothing compared.
    ASSERT_GE(files.size(), 2u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const ModelLoadResult full = LoadModel(file);
        const ModelLoadResult bounds = LoadModel(file, ModelContent::Bounds);
        // Both errors are printed together; the one belonging to the load that worked should add
        // nothing to the message.
        ASSERT_TRUE(full.model && bounds.model) << full.error << bounds.error;
        ASSERT_EQ(bounds.model->nodes.size(), full.model->nodes.size());
        ASSERT_EQ(bounds.model->meshes.size(), full.model->meshes.size());
        for (std::size_t i = 0; i < full.model->meshes.size(); ++i) {
            const Mesh& a = *full.model->meshes[i].mesh;
            const Mesh& b = *bounds.model->meshes[i].mesh;
            EXPECT_EQ(b.skinned(), a.skinned()) << a.name;
            EXPECT_EQ(b.blendShapeCount(), a.blendShapeCount()) << a.name;
            for (int s = 0; s < a.blendShapeCount(); ++s)
                EXPECT_EQ(b.blendShapes[static_cast<std::size_t>(s)].name,
                          a.blendShapes[static_cast<std::size_t>(s)].name);
            EXPECT_EQ(b.bounds, a.bounds) << a.name;
            EXPECT_EQ(b.jointBounds, a.jointBounds) << a.name;
            EXPECT_EQ(b.bindposes, a.bindposes) << a.name;
            EXPECT_EQ(b.subMeshes.size(), a.subMeshes.size()) << a.name;
            EXPECT_EQ(bounds.model->meshes[i].materials, full.model->meshes[i].materials) << a.name;
            EXPECT_TRUE(b.vertices.empty() && b.normals.empty() && b.uv.empty() && b.colors.empty() &&
                        b.boneWeights.empty() && b.triangles.empty())
                << a.name;
            for (const MeshBlendShape& shape : b.blendShapes)
                EXPECT_TRUE(shape.deltaVertices.empty() && shape.deltaNormals.empty()) << a.name;
        }
        // Multiplying the small side avoids an integer division. The bounds-only model must take
        // less than a twentieth: against 2,000,000 bytes it has to stay under 100,000.
        EXPECT_LT(bounds.model->memoryBytes() * 20, full.model->memoryBytes());
        // The window's load keeps everything until its renderer has the GPU copy.
        const ModelLoadResult window = LoadModel(file, ModelContent::UntilUploaded);
        ASSERT_TRUE(window.model) << window.error;
        // Equal size shows that nothing has been dropped yet. What sets this load apart is the
        // flag on each mesh, checked below, which the plain full load must leave unset.
        EXPECT_EQ(window.model->memoryBytes(), full.model->memoryBytes());
        for (std::size_t i = 0; i < full.model->meshes.size(); ++i) {
            EXPECT_TRUE(window.model->meshes[i].mesh->dropAfterUpload);
            EXPECT_FALSE(full.model->meshes[i].mesh->dropAfterUpload);
        }
        // Both copies bent at every joint and grown the same way cover the same world boxes.
        Runtime runtime(1);
        // Neither rig is moved after this apart from the shared turns below, so both stand in the
        // same place and their world boxes can be compared directly.
        GameObject* rigA = InstantiateModel(runtime.scene(), nullptr, *full.model, "A");
        GameObject* rigB = InstantiateModel(runtime.scene(), nullptr, *bounds.model, "B");
        const std::vector<Transform*> a = Walk(rigA->transform());
        const std::vector<Transform*> b = Walk(rigB->transform());
        ASSERT_EQ(a.size(), b.size());
        int renderers = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The first angle runs through 0, 7, 14, 21 and 28 degrees and starts again, so object
            // 6 gets 7. Neighbouring objects bend differently, while the object at the same index
            // in both rigs gets the same turn.
            const Quaternion turn = Quaternion::Euler(7.0f * static_cast<float>(i % 5), 11.0f, -3.0f);
            a[i]->SetLocalRotation(a[i]->localRotation() * turn);
            b[i]->SetLocalRotation(b[i]->localRotation() * turn);
            auto* skinnedA = a[i]->gameObject().GetComponent<SkinnedMeshRenderer>();
            auto* skinnedB = b[i]->gameObject().GetComponent<SkinnedMeshRenderer>();
            ASSERT_EQ(skinnedA == nullptr, skinnedB == nullptr);
            if (skinnedA) {
                for (int s = 0; s < skinnedA->blendShapeCount(); ++s) {
                    // Shapes 0, 1 and 2 get weights 40, 50 and 60. They differ so that mixing up
                    // two shapes would change the box.
                    skinnedA->SetBlendShapeWeight(s, 40.0f + 10.0f * static_cast<float>(s));
                    skinnedB->SetBlendShapeWeight(s, 40.0f + 10.0f * static_cast<float>(s));
                }
                EXPECT_EQ(skinnedB->skinnedDraw(), skinnedA->skinnedDraw());
            }
        }
        // A separate pass, since a skinned box depends on joints that may come later in the walk.
        // Reading boxes in the first loop would measure a half-posed rig.
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Looked up by the base type, so meshes without a skin are compared as well as skinned
            // ones.
            auto* ra = a[i]->gameObject().GetComponent<Renderer>();
            auto* rb = b[i]->gameObject().GetComponent<Renderer>();
            ASSERT_EQ(ra == nullptr, rb == nullptr);
            if (!ra) continue;
            ++renderers;
            EXPECT_EQ(rb->worldBounds(), ra->worldBounds()) << a[i]->name();
        }
        EXPECT_GT(renderers, 0);
    }
}

using test::Bits;

// A skinned renderer's world box is its joints' box corners taken one at a time through the
// joint's skin matrix, to the bit, however the rig is bent, placed and grown.
TEST(CharacterModel, ASkinnedBoxIsItsJointsCornersTakenOneByOneToTheBit) {
    // A bounds-only load is enough: the box is made from joint boxes and bind poses, which this
    // mode keeps, and no vertex is needed.
    const ModelLoadResult loaded = LoadModel(kCharacter, ModelContent::Bounds);
    ASSERT_TRUE(loaded.model) << loaded.error;
    Runtime runtime(1);
    GameObject* rig = InstantiateModel(runtime.scene(), nullptr, *loaded.model, "Rig");
    // The root is moved, turned and scaled so that the joint matrices carry all three; a rig at
    // the origin could hide a mistake in how they are combined.
    rig->transform().SetPositionAndRotation({3.7f, 0.2f, -11.3f}, Quaternion::Euler(0, 33, 0));
    rig->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    const std::vector<Transform*> all = Walk(rig->transform());
    int checked = 0;
    int uneven = 0;  // pairs made side by side of unequal counts of corners
    for (int pose = 0; pose < 3; ++pose) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The factor shifts with the pose: object 6 gets 6, then 0, then 1. Turns are
            // multiplied onto the rotation already there, so poses build on each other instead of
            // starting from rest.
            const float k = static_cast<float>((i + static_cast<std::size_t>(pose)) % 7);
            all[i]->SetLocalRotation(all[i]->localRotation() * Quaternion::Euler(5.0f * k, -9.0f + k, 4.0f));
            auto* skinned = all[i]->gameObject().GetComponent<SkinnedMeshRenderer>();
            if (!skinned) continue;
            // The weights go outside 0 to 100 on both sides: pose 0 gives shape 0 a weight of -20,
            // and pose 2 gives shape 2 a weight of 120.
            for (int s = 0; s < skinned->blendShapeCount(); ++s)
                skinned->SetBlendShapeWeight(s, 35.0f * static_cast<float>(pose + s) - 20.0f);
        }
        // Each box is also made from its corners taken once, and side by side with the
        // previous renderer's (another count of corners).
        SkinnedBoxCorners corners[2];
        Bounds expectedBoxes[2];
        int taken = 0;
        for (Transform* t : all) {
            const auto* skinned = t->gameObject().GetComponent<SkinnedMeshRenderer>();
            // Renderers that are not drawn skinned are left out, as the joint-by-joint rule tested
            // here is for skinned drawing.
            if (!skinned || !skinned->skinnedDraw()) continue;
            const std::vector<Matrix4x4> skin = skinned->SkinMatrices();
            Bounds expected;
            bool any = false;
            for (std::size_t j = 0; j < skin.size(); ++j) {
                const Bounds& box = skinned->sharedMesh->jointBounds[j];
                // A box of zero size at the origin counts as no box. Taking its corners would
                // stretch the expected box to wherever the skin matrix sends the origin. A flat or
                // point-sized box elsewhere still counts.
                if (box.size == Vector3::zero() && box.center == Vector3::zero()) continue;
                const Vector3 lo = box.min();
                const Vector3 hi = box.max();
                // The three bits of the number choose low or high per axis: corner 5 is binary
                // 101, which gives high x, low y and high z.
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector3 p = skin[j].MultiplyPoint3x4(
                        {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
                    // The first point starts the box, because growing a default one could pull in
                    // a point that is no corner. Each growth step can round, so for a bitwise
                    // match the order of joints and corners is part of the result.
                    if (any)
                        expected.Encapsulate(p);
                    else
                        expected = Bounds(p, Vector3::zero());
                    any = true;
                }
            }
            ASSERT_TRUE(any) << t->name();
            EXPECT_EQ(Bits(skinned->worldBounds()), Bits(expected)) << t->name() << " pose " << pose;
            // Renderers fill slots 0, 1, 0 and so on, so each new one replaces the older of the
            // two and is then paired with the one just before it.
            const int slot = taken++ % 2;
            ASSERT_TRUE(corners[slot].Take(*skinned));
            expectedBoxes[slot] = expected;
            EXPECT_EQ(Bits(corners[slot].Box()), Bits(expected)) << t->name() << " pose " << pose;
            // From the second renderer on, both slots are filled. Results are matched by slot and
            // not by age: with a third renderer, slot 0 holds the third and slot 1 the second.
            if (taken >= 2) {
                Bounds boxes[2];
                SkinnedBoxCorners::Boxes(corners[0], corners[1], boxes[0], boxes[1]);
                EXPECT_EQ(Bits(boxes[0]), Bits(expectedBoxes[0])) << t->name() << " pose " << pose;
                EXPECT_EQ(Bits(boxes[1]), Bits(expectedBoxes[1])) << t->name() << " pose " << pose;
                if (corners[0].count() != corners[1].count()) ++uneven;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 3);
    // At least one pair must have had unequal corner counts; otherwise the paired calculation
    // would have been tried just on bodies of the same size.
    EXPECT_GT(uneven, 0);
}

// A model file is read with one copy of its binary chunk (the JSON handed to tinygltf apart):
// every shipped model comes out exactly as tinygltf's own reader of the same bytes makes it.
TEST(ModelLoading, AFileReadsAsItsBytesDo) {
    for (const auto& entry : std::filesystem::directory_iterator(kCharacter.parent_path())) {
        if (entry.path().extension() != ".glb") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator make this a variable; without them the
        // line could be parsed as the declaration of a function.
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        const ModelLoadResult file = LoadModel(entry.path());
        // The path is passed as the name, so both loads get the same label as well as the same
        // content.
        const ModelLoadResult memory = LoadModelFromMemory(bytes, entry.path().string());
        ASSERT_TRUE(file.model && memory.model) << file.error << memory.error;
        const Model& a = *file.model;
        const Model& b = *memory.model;
        // Counts are asserted before each loop because the second model is indexed with the first
        // one's range.
        ASSERT_EQ(a.nodes.size(), b.nodes.size());
        for (std::size_t i = 0; i < a.nodes.size(); ++i) {
            EXPECT_EQ(a.nodes[i].name, b.nodes[i].name);
            EXPECT_EQ(a.nodes[i].parent, b.nodes[i].parent);
            EXPECT_EQ(a.nodes[i].position, b.nodes[i].position);
            EXPECT_EQ(a.nodes[i].scale, b.nodes[i].scale);
            EXPECT_EQ(a.nodes[i].mesh, b.nodes[i].mesh);
            EXPECT_EQ(a.nodes[i].jointNodes, b.nodes[i].jointNodes);
        }
        ASSERT_EQ(a.materials.size(), b.materials.size());
        for (std::size_t i = 0; i < a.materials.size(); ++i) {
            EXPECT_EQ(a.materials[i].name, b.materials[i].name);
            EXPECT_EQ(a.materials[i].baseColor, b.materials[i].baseColor);
        }
        ASSERT_EQ(a.meshes.size(), b.meshes.size());
        for (std::size_t i = 0; i < a.meshes.size(); ++i) {
            const Mesh& x = *a.meshes[i].mesh;
            const Mesh& y = *b.meshes[i].mesh;
            EXPECT_EQ(a.meshes[i].materials, b.meshes[i].materials);
            EXPECT_EQ(x.vertices, y.vertices);
            EXPECT_EQ(x.normals, y.normals);
            EXPECT_EQ(x.colors, y.colors);
            EXPECT_EQ(x.triangles, y.triangles);
            EXPECT_EQ(x.bindposes, y.bindposes);
            EXPECT_EQ(x.memoryBytes(), y.memoryBytes());
            ASSERT_EQ(x.boneWeights.size(), y.boneWeights.size());
            for (std::size_t v = 0; v < x.boneWeights.size(); ++v) {
                EXPECT_EQ(x.boneWeights[v].index, y.boneWeights[v].index);
                EXPECT_EQ(x.boneWeights[v].weight, y.boneWeights[v].weight);
            }
            ASSERT_EQ(x.blendShapeCount(), y.blendShapeCount());
            for (std::size_t s = 0; s < x.blendShapes.size(); ++s) {
                EXPECT_EQ(x.blendShapes[s].name, y.blendShapes[s].name);
                EXPECT_EQ(x.blendShapes[s].deltaVertices, y.blendShapes[s].deltaVertices);
                EXPECT_EQ(x.blendShapes[s].deltaNormals, y.blendShapes[s].deltaNormals);
            }
        }
    }
}

// Dropping the vertices keeps a skinned mesh skinned and leaves an unskinned one unskinned,
// bind poses or not.
TEST(ModelLoading, DroppingVertexDataKeepsWhetherAMeshIsSkinned) {
    struct Case {
        const char* what;
        std::size_t weights;  // of 3 vertices
        std::size_t bindposes;
    };
    // The rows cover both conditions apart: weights for all, some or none of the 3 vertices, with
    // and without bind poses. The table does not say which rows are skinned; that is asked of each
    // mesh before its data goes.
    for (const Case& c : {Case{"skinned", 3, 2}, Case{"bind poses, no weights", 0, 2},
                          Case{"bind poses, weights for some vertices", 2, 1}, Case{"rigid", 0, 0}}) {
        Mesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.triangles = {0, 1, 2};
        mesh.boneWeights.resize(c.weights);
        mesh.bindposes.resize(c.bindposes);
        // The bounds have to be worked out while the vertices are still there, as they cannot be
        // derived after the drop.
        mesh.RecalculateBounds();
        const bool skinned = mesh.skinned();
        const Bounds box = mesh.bounds;
        mesh.DropVertexData();
        EXPECT_EQ(mesh.skinned(), skinned) << c.what;
        EXPECT_EQ(mesh.bounds, box) << c.what;
        // For these meshes the bind poses are all that may still take memory: two matrices in the
        // first row, and zero bytes in the rigid one.
        EXPECT_EQ(mesh.memoryBytes(), mesh.bindposes.size() * sizeof(Matrix4x4)) << c.what;
    }
}

}  // namespace
}  // namespace bq
