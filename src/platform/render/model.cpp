/*
 * Turns glTF models into the engine's own meshes, materials and node list, and builds scene
 * objects from them. tinygltf parses the bytes; Convert then makes the materials, checks the
 * skins, orders the nodes parents first and reads each pair of mesh and skin once. A refusal
 * during conversion is thrown as ModelError, and Finish turns it into the result's error text. X
 * is mirrored on the way in, so positions, normals, offsets, rotations, bind poses and winding
 * must all change together. ModelFile remembers its single load attempt, and InstantiateModel
 * relies on the node order and the indices Convert has checked.
 */
#include "platform/render/model.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <nlohmann/json.hpp>

#include "platform/math/matrix4x4.h"
#include "platform/math/texture2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"

namespace bq {

namespace {

// A reason to refuse the file; caught once at the top and turned into the load's error.
struct ModelError {
    // Says what is wrong without naming the model; Finish puts the source in front.
    std::string what;
};

// Never returns, so the readers below can use a value straight after its check. Call it only from
// code that runs under Convert, because Finish catches ModelError there and nowhere else.
[[noreturn]] void Fail(std::string what) {
    throw ModelError{std::move(what)};
}

// glTF's right-handed space to ours: mirror X.
Vector3 Mirror(Vector3 v) {
    // Serves normals and offsets as well as positions: the mirror moves no origin and keeps
    // lengths, so a unit normal stays one. (1, 2, 3) becomes (-1, 2, 3).
    return {-v.x, v.y, v.z};
}
// Seen in an X mirror, a turn about X keeps its sense while turns about Y and Z reverse, hence the
// two signs. A quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quaternion Mirror(Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}
// The flip is its own inverse, so having it on both sides gives the same transform for mirrored
// points: flip back, transform, flip again. With one flip only, the result would itself be a
// reflection.
Matrix4x4 Mirror(const Matrix4x4& m) {
    const Matrix4x4 flip = Matrix4x4::Scale({-1, 1, 1});
    return flip * m * flip;
}

// Reads an accessor as floats, COMPONENTS per element, checking it lies inside its buffer.
// Integer components are normalised when the accessor says so, else taken as they are.
std::vector<float> ReadFloats(const tinygltf::Model& gltf, int index, int components,
                              const std::string& what) {
    // An absent attribute arrives as -1 and is refused here, so callers test for optional ones
    // first.
    if (index < 0 || index >= static_cast<int>(gltf.accessors.size()))
        Fail(what + ": no accessor " + std::to_string(index));
    const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
    // A sparse accessor lists replacements for some of its elements; reading only the plain data
    // would give wrong values without any error.
    if (accessor.sparse.isSparse) Fail(what + ": sparse accessors are not supported");
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    if (have != components)
        Fail(what + ": expected " + std::to_string(components) + " components, found " +
             std::to_string(have));
    std::vector<float> out(accessor.count * static_cast<std::size_t>(components), 0.0f);
    if (accessor.bufferView < 0) return out;  // all zeros, as glTF says
    if (accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) Fail(what + ": broken buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        Fail(what + ": broken buffer");
    const std::vector<unsigned char>& data = gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) Fail(what + ": unknown component type");
    const std::size_t element =
        static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    // A byteStride of 0 means the elements are packed end to end. Three floats take 12 bytes, but
    // where positions and normals alternate in one view the stride is 24.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0) {
        // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
        // stride 24, starting at 0, end at 24 * 2 + 12 = 60. An empty accessor skips this, since
        // count - 1 would wrap around.
        const std::size_t end = start + stride * (accessor.count - 1) + element;
        if (end > view.byteOffset + view.byteLength || end > data.size() || stride < element)
            Fail(what + ": the data runs past its buffer");
    }
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* q = p + static_cast<std::size_t>(c * componentSize);
            float value = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied instead of read through a cast pointer, because the bytes need not be
                    // aligned for a float; the wider integers below are handled the same way.
                    std::memcpy(&value, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    value = *q;
                    if (accessor.normalized) value /= 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    const auto s = static_cast<signed char>(*q);
                    // Signed types reach one step further down than up: -128 / 127 is about
                    // -1.008, so it is held at -1, the same as -127.
                    value = accessor.normalized ? std::max(s / 127.0f, -1.0f) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u = 0;
                    std::memcpy(&u, q, 2);
                    value = accessor.normalized ? u / 65535.0f : u;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s = 0;
                    std::memcpy(&s, q, 2);
                    value = accessor.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                    break;
                }
                // Taken as it is whatever the normalised flag says; glTF does not allow that flag
                // on this type.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u = 0;
                    std::memcpy(&u, q, 4);
                    value = static_cast<float>(u);
                    break;
                }
                default:
                    // Reached by types whose size tinygltf knows but which have no case above,
                    // such as its INT and DOUBLE. An accessor without elements never gets this
                    // far.
                    Fail(what + ": unsupported component type");
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return out;
}

// Regroups the flat floats in threes. The division is exact because ReadFloats has refused
// anything that is not three components wide. Each caller here asks for the mirror.
std::vector<Vector3> ReadVec3(const tinygltf::Model& gltf, int index, const std::string& what, bool mirror) {
    const std::vector<float> f = ReadFloats(gltf, index, 3, what);
    std::vector<Vector3> out(f.size() / 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Vector3 v{f[i * 3], f[i * 3 + 1], f[i * 3 + 2]};
        out[i] = mirror ? Mirror(v) : v;
    }
    return out;
}

// glTF itself has no field for blend shape names; by custom they are listed in the mesh's extras.
// An entry that is not a string keeps its place as an empty name, so name i still belongs to
// target i, and ReadMesh replaces empty or missing names with Shape0, Shape1 and so on.
std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
    std::vector<std::string> names;
    if (!mesh.extras.IsObject() || !mesh.extras.Has("targetNames")) return names;
    const tinygltf::Value& list = mesh.extras.Get("targetNames");
    if (!list.IsArray()) return names;
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tinygltf::Value& name = list.Get(static_cast<int>(i));
        names.push_back(name.IsString() ? name.Get<std::string>() : std::string());
    }
    return names;
}

// A primitive's triangles as a sub-mesh over the vertices BASE .. BASE + COUNT.
void AddTriangles(const tinygltf::Model& gltf, const tinygltf::Primitive& prim, const std::string& what,
                  std::size_t base, std::size_t count, Mesh& mesh, std::vector<int>& materials) {
    SubMesh sub;
    // Taken before anything is appended, so it marks where this primitive's run starts in the
    // index list all sub-meshes share.
    sub.indexStart = static_cast<std::uint32_t>(mesh.triangles.size());
    std::vector<std::uint32_t> indices;
    if (prim.indices >= 0) {
        const std::vector<float> f = ReadFloats(gltf, prim.indices, 1, what + " indices");
        for (float x : f) {
            // Indices count from the primitive's own first vertex, so they are compared with its
            // count before BASE is added: with 4 vertices the highest allowed is 3.
            if (x < 0 || x >= static_cast<float>(count)) Fail(what + ": an index points past the vertices");
            indices.push_back(static_cast<std::uint32_t>(x));
        }
    } else {
        // A primitive without indices uses its vertices in the order they lie, three to a
        // triangle.
        for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
    }
    // Checked before the loop below, which would otherwise leave one or two indices over while
    // indexCount still counted them.
    if (indices.size() % 3 != 0) Fail(what + ": the index count is not a multiple of three");
    // Mirroring turns the winding: swap two corners of every triangle.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // With base 100, the corners 0, 1, 2 are stored as 100, 102, 101.
        mesh.triangles.push_back(static_cast<std::uint32_t>(base) + indices[i]);
        mesh.triangles.push_back(static_cast<std::uint32_t>(base) + indices[i + 2]);
        mesh.triangles.push_back(static_cast<std::uint32_t>(base) + indices[i + 1]);
    }
    sub.indexCount = static_cast<std::uint32_t>(indices.size());
    mesh.subMeshes.push_back(sub);
    // Pushed in step with subMeshes, so materials[i] belongs to sub-mesh i. A negative value means
    // the primitive names no material.
    materials.push_back(prim.material);
}

// One glTF mesh (all its primitives, one sub-mesh each) bound to SKIN (or -1).
std::shared_ptr<Mesh> ReadMesh(const tinygltf::Model& gltf, int meshIndex, int skinIndex,
                               std::vector<int>& materials) {
    // Neither index is checked here: Convert has compared both with their lists before it calls.
    const tinygltf::Mesh& source = gltf.meshes[static_cast<std::size_t>(meshIndex)];
    auto mesh = std::make_shared<Mesh>();
    mesh->name = source.name;
    const std::string what = "mesh '" + source.name + "'";
    const std::vector<std::string> names = TargetNames(source);
    std::size_t targetCount = 0;
    bool anyColor = false;
    bool anyJoints = false;
    // A pass over all primitives before any vertex is read. Whether one of them has colours or
    // joints must be known from the start, because a primitive without colours then needs filler,
    // and one without joints is refused.
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = source.primitives[p];
        // A mode of -1 is one left unset, which glTF takes as triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
            Fail(what + ": only triangle lists are supported");
        if (p == 0) targetCount = prim.targets.size();
        if (prim.targets.size() != targetCount)
            Fail(what + ": its primitives have different blend shape counts");
        if (prim.attributes.count("COLOR_0")) anyColor = true;
        if (prim.attributes.count("JOINTS_0")) anyJoints = true;
    }
    if (targetCount > static_cast<std::size_t>(kMaxBlendShapes))
        Fail(what + ": " + std::to_string(targetCount) + " blend shapes, the renderer takes " +
             std::to_string(kMaxBlendShapes));
    mesh->blendShapes.resize(targetCount);
    for (std::size_t t = 0; t < targetCount; ++t) {
        mesh->blendShapes[t].name =
            t < names.size() && !names[t].empty() ? names[t] : "Shape" + std::to_string(t);
    }

    // Maps a primitive's attributes to the first vertex and the count of the copy already made.
    // The whole attribute map is the key, so two primitives share only when each attribute names
    // the same accessor in both.
    std::map<std::map<std::string, int>, std::pair<std::size_t, std::size_t>> sharedVertices;
    for (const tinygltf::Primitive& prim : source.primitives) {
        // Gives the accessor's index, or -1 when the primitive has no such attribute.
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int positionAccessor = attribute("POSITION");
        if (positionAccessor < 0) Fail(what + ": a primitive has no positions");
        // Primitives that share their vertex lists (one body, a sub-mesh per material) share
        // our copy too.
        auto shared = sharedVertices.find(prim.attributes);
        if (shared != sharedVertices.end()) {
            // Only triangles are added, pointed at the first copy's range: two primitives over the
            // same 500 vertices leave 500 in the mesh, not 1000.
            AddTriangles(gltf, prim, what, shared->second.first, shared->second.second, *mesh, materials);
            continue;
        }
        const std::vector<Vector3> positions = ReadVec3(gltf, positionAccessor, what + " positions", true);
        // Taken before the insert, so it is where this primitive's vertices start. Each vertex
        // list in use has to reach base + count by the end of this pass, or the next primitive's
        // values would land on the wrong vertices.
        const std::size_t base = mesh->vertices.size();
        const std::size_t count = positions.size();
        sharedVertices[prim.attributes] = {base, count};
        mesh->vertices.insert(mesh->vertices.end(), positions.begin(), positions.end());

        const int normalAccessor = attribute("NORMAL");
        if (normalAccessor >= 0) {
            const std::vector<Vector3> n = ReadVec3(gltf, normalAccessor, what + " normals", true);
            if (n.size() != count) Fail(what + ": normals and positions differ in count");
            mesh->normals.insert(mesh->normals.end(), n.begin(), n.end());
        } else {
            // resize fills only the new tail, so normals read earlier stay. The filler is a unit
            // vector because a zero one has no direction to light by.
            mesh->normals.resize(base + count, Vector3::up());
        }
        const int uvAccessor = attribute("TEXCOORD_0");
        if (uvAccessor >= 0) {
            const std::vector<float> f = ReadFloats(gltf, uvAccessor, 2, what + " uv");
            if (f.size() != count * 2) Fail(what + ": uv and positions differ in count");
            // glTF's pictures start at the top; ours at the bottom.
            for (std::size_t i = 0; i < count; ++i) mesh->uv.push_back({f[i * 2], 1.0f - f[i * 2 + 1]});
        } else {
            mesh->uv.resize(base + count, Vector2{0, 0});
        }
        // When no primitive has colours the list stays empty, which Mesh reads as white. When at
        // least one has, the others are filled with white to keep the list as long as the
        // vertices.
        if (anyColor) {
            const int colorAccessor = attribute("COLOR_0");
            if (colorAccessor >= 0) {
                const tinygltf::Accessor& a = gltf.accessors[static_cast<std::size_t>(colorAccessor)];
                // glTF colours are RGB or RGBA. Any other type is asked for as four components and
                // so refused by ReadFloats, unless it has four; RGB gets an alpha of 1.
                const int components = a.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
                const std::vector<float> f = ReadFloats(gltf, colorAccessor, components, what + " colours");
                if (f.size() != count * static_cast<std::size_t>(components))
                    Fail(what + ": colours and positions differ in count");
                for (std::size_t i = 0; i < count; ++i) {
                    const float* c = &f[i * static_cast<std::size_t>(components)];
                    mesh->colors.push_back({c[0], c[1], c[2], components == 4 ? c[3] : 1.0f});
                }
            } else {
                mesh->colors.resize(base + count, Color::white());
            }
        }
        // Joints on a node without a skin are passed over. boneWeights and bindposes then both
        // stay empty and skinned() answers false.
        if (anyJoints && skinIndex >= 0) {
            const int jointAccessor = attribute("JOINTS_0");
            const int weightAccessor = attribute("WEIGHTS_0");
            // Every primitive with its own vertices comes through here once one has joints, so a
            // mesh that is only partly skinned is refused.
            if (jointAccessor < 0 || weightAccessor < 0)
                Fail(what + ": a skinned primitive lacks joints or weights");
            const std::vector<float> j = ReadFloats(gltf, jointAccessor, 4, what + " joints");
            const std::vector<float> w = ReadFloats(gltf, weightAccessor, 4, what + " weights");
            if (j.size() != count * 4 || w.size() != count * 4)
                Fail(what + ": joints, weights and positions differ in count");
            const std::size_t joints = gltf.skins[static_cast<std::size_t>(skinIndex)].joints.size();
            for (std::size_t i = 0; i < count; ++i) {
                BoneWeight bw;
                float sum = 0;
                for (std::size_t k = 0; k < 4; ++k) {
                    const float index = j[i * 4 + k];
                    // A joint number counts only where its weight is above 0; slots that move
                    // nothing may hold anything.
                    if (w[i * 4 + k] > 0 && (index < 0 || index >= static_cast<float>(joints)))
                        Fail(what + ": a vertex names joint " + std::to_string(static_cast<int>(index)) +
                             " of " + std::to_string(joints));
                    // A byte is wide enough, because Convert lets no skin have more than 32
                    // joints, so a slot with weight holds 0 to 31. The clamp is for the unchecked
                    // slots without weight, whose number might not fit the cast.
                    bw.index[k] = static_cast<std::uint8_t>(std::clamp(index, 0.0f, 255.0f));
                    bw.weight[k] = std::max(w[i * 4 + k], 0.0f);
                    sum += bw.weight[k];
                }
                // Scaled to the sum of 1 that BoneWeight promises: 0.5, 0.3, 0, 0 adds up to 0.8
                // and becomes 0.625, 0.375, 0, 0. Negative weights were raised to 0 above, so they
                // take no part.
                if (sum > 0) {
                    for (float& x : bw.weight) x /= sum;
                } else {
                    bw.weight[0] = 1.0f;  // an unweighted vertex stays with the first joint
                }
                mesh->boneWeights.push_back(bw);
            }
        }
        for (std::size_t t = 0; t < targetCount; ++t) {
            const std::map<std::string, int>& target = prim.targets[t];
            MeshBlendShape& shape = mesh->blendShapes[t];
            // Appends this primitive's offsets to INTO, leaving it either empty or base + count
            // long. A missing required list becomes zeros; a missing optional one stays empty as
            // long as no earlier primitive has filled it.
            auto read = [&](const char* key, std::vector<Vector3>& into, bool required) {
                auto it = target.find(key);
                if (it == target.end()) {
                    if (required || !into.empty()) into.resize(base + count, Vector3::zero());
                    return;
                }
                // Makes up for earlier primitives that left the list empty: if the first 100
                // vertices had no normal offsets and the next 50 have them, 100 zeros go in first
                // and the list ends at 150.
                if (into.size() < base) into.resize(base, Vector3::zero());
                const std::vector<Vector3> d =
                    ReadVec3(gltf, it->second, what + " shape " + shape.name, true);
                if (d.size() != count)
                    Fail(what + ": shape " + shape.name + " and positions differ in count");
                into.insert(into.end(), d.begin(), d.end());
            };
            read("POSITION", shape.deltaVertices, true);
            read("NORMAL", shape.deltaNormals, false);
        }

        AddTriangles(gltf, prim, what, base, count, *mesh, materials);
    }
    // Holds the rule for the finished mesh: offsets for normals are as long as the vertices, or
    // empty when no primitive gave any.
    for (MeshBlendShape& shape : mesh->blendShapes) {
        if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(mesh->vertices.size(), Vector3::zero());
    }
    if (anyJoints && skinIndex >= 0) {
        const tinygltf::Skin& skin = gltf.skins[static_cast<std::size_t>(skinIndex)];
        std::vector<float> ibm;
        // Bind poses are optional in glTF. A joint without one keeps the default-constructed
        // matrix in the loop below.
        if (skin.inverseBindMatrices >= 0)
            ibm = ReadFloats(gltf, skin.inverseBindMatrices, 16, what + " bind poses");
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            Matrix4x4 m;
            if (ibm.size() >= (j + 1) * 16) {
                glm::mat4 g;
                // glTF and glm both keep a matrix column by column, so its 16 floats copy straight
                // across. Those of joint 2 start at float 32.
                std::memcpy(&g[0][0], &ibm[j * 16], 16 * sizeof(float));
                m = Matrix4x4(g);
            }
            // One for each joint in the skin's order, which is also the order that the vertices'
            // joint numbers and ModelNode's jointNodes follow.
            mesh->bindposes.push_back(Mirror(m));
        }
    }
    // The lists grew by doubling while they were read; a model is kept for the whole run, so
    // they give back what they do not hold.
    for (auto* list : {&mesh->vertices, &mesh->normals}) list->shrink_to_fit();
    mesh->uv.shrink_to_fit();
    mesh->colors.shrink_to_fit();
    mesh->boneWeights.shrink_to_fit();
    mesh->triangles.shrink_to_fit();
    for (MeshBlendShape& shape : mesh->blendShapes) {
        shape.deltaVertices.shrink_to_fit();
        shape.deltaNormals.shrink_to_fit();
    }
    // Comes last, since the boxes are made from the finished vertices, offsets, weights and bind
    // poses, and before Convert may drop the vertex data.
    mesh->RecalculateBounds();
    return mesh;
}

// Gives null when there is no texture or it names no picture, which leaves a material with its
// plain colour; a picture that is there but cannot be used fails the load. Each call builds a new
// texture, so two materials naming one picture hold a copy each.
std::shared_ptr<Texture2D> ReadTexture(const tinygltf::Model& gltf, int textureIndex) {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(gltf.textures.size())) return nullptr;
    const int source = gltf.textures[static_cast<std::size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(gltf.images.size())) return nullptr;
    const tinygltf::Image& image = gltf.images[static_cast<std::size_t>(source)];
    if (image.width <= 0 || image.height <= 0 || image.component < 3 || image.bits != 8)
        Fail("image '" + image.name + "': not an 8-bit colour picture");
    const auto w = static_cast<std::size_t>(image.width);
    const auto h = static_cast<std::size_t>(image.height);
    const auto comp = static_cast<std::size_t>(image.component);
    // Tested once for the whole picture, so the loops need no check per pixel: 4 by 2 pixels of 3
    // components need 24 bytes.
    if (image.image.size() < w * h * comp) Fail("image '" + image.name + "': broken pixels");
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    texture->name = image.name;
    for (std::size_t y = 0; y < h; ++y) {
        for (std::size_t x = 0; x < w; ++x) {
            // glTF's rows run from the top, ours from the bottom.
            const unsigned char* p = &image.image[((h - 1 - y) * w + x) * comp];
            // Bytes 0 to 255 become 0 to 1, and a picture without alpha is opaque. In one 4 rows
            // high, our row 0 is filled from the file's row 3.
            texture->SetPixel(
                static_cast<int>(x), static_cast<int>(y),
                {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, comp == 4 ? p[3] / 255.0f : 1.0f});
        }
    }
    texture->Apply();
    return texture;
}

// Works in the order the parts depend on each other: materials, skin limits, node order, then the
// nodes with their meshes. A refusal at any step abandons the whole model, so no caller gets a
// half-built one. CONTENT does not change what is read or checked, only what becomes of a mesh's
// vertex data afterwards.
std::shared_ptr<Model> Convert(const tinygltf::Model& gltf, ModelContent content) {
    auto model = std::make_shared<Model>();
    for (const tinygltf::Material& m : gltf.materials) {
        ModelMaterial material;
        material.name = m.name;
        const std::vector<double>& c = m.pbrMetallicRoughness.baseColorFactor;
        // Without exactly four numbers ModelMaterial's own default colour stays.
        if (c.size() == 4)
            material.baseColor = {static_cast<float>(c[0]), static_cast<float>(c[1]),
                                  static_cast<float>(c[2]), static_cast<float>(c[3])};
        material.baseColorTexture = ReadTexture(gltf, m.pbrMetallicRoughness.baseColorTexture.index);
        // Made once for each material of the model. InstantiateModel hands this same object to
        // every renderer that uses it, unless its resolver picks another.
        material.material = std::make_shared<Material>(material.name);
        material.material->color = material.baseColor;
        material.material->mainTexture = material.baseColorTexture;
        model->materials.push_back(std::move(material));
    }
    for (const tinygltf::Skin& skin : gltf.skins) {
        // Has to come before any mesh is read: ReadMesh relies on this limit when it keeps joint
        // numbers in a byte.
        if (skin.joints.size() > static_cast<std::size_t>(kMaxSkinJoints))
            Fail("skin '" + skin.name + "': " + std::to_string(skin.joints.size()) +
                 " joints, the renderer takes " + std::to_string(kMaxSkinJoints));
        // The joints are used further down as indices into newIndex without another check.
        for (int joint : skin.joints) {
            if (joint < 0 || joint >= static_cast<int>(gltf.nodes.size()))
                Fail("skin '" + skin.name + "': a joint names no node");
        }
    }

    // Parents before children: walk the scene's roots (or every parentless node) depth first.
    std::vector<int> parentOf(gltf.nodes.size(), -1);
    // A node may have one parent at most. A second claim finds the entry already set and fails,
    // and so does a child listed twice by the same parent.
    for (std::size_t i = 0; i < gltf.nodes.size(); ++i) {
        for (int child : gltf.nodes[i].children) {
            if (child < 0 || child >= static_cast<int>(gltf.nodes.size()) ||
                parentOf[static_cast<std::size_t>(child)] != -1)
                Fail("node '" + gltf.nodes[i].name + "': a broken child list");
            parentOf[static_cast<std::size_t>(child)] = static_cast<int>(i);
        }
    }
    std::vector<int> order;
    std::vector<int> newIndex(gltf.nodes.size(), -1);
    std::vector<int> stack;
    // Pushed from last to first, so that the stack gives them back in file order: roots 0 and 4 go
    // in as 4, 0 and come out as 0, 4. Children are pushed backwards for the same reason.
    for (std::size_t i = gltf.nodes.size(); i-- > 0;) {
        if (parentOf[i] == -1) stack.push_back(static_cast<int>(i));
    }
    // A node gets its new index when it is popped, before its children are even pushed, so a
    // parent's index is lower than its children's. If node 0 has children 2 and 1, ORDER is 0, 2,
    // 1 and node 1's new index is 2.
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (newIndex[static_cast<std::size_t>(n)] != -1) Fail("the node tree has a cycle");
        newIndex[static_cast<std::size_t>(n)] = static_cast<int>(order.size());
        order.push_back(n);
        const std::vector<int>& children = gltf.nodes[static_cast<std::size_t>(n)].children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // Nodes that form a ring all have a parent, so the walk never starts on one and they are
    // simply absent from ORDER. Two nodes naming each other as children leave it two short.
    if (order.size() != gltf.nodes.size()) Fail("the node tree has a cycle");

    std::map<std::pair<int, int>, int> meshFor;  // (glTF mesh, skin) -> our mesh
    // Meshes with blend shapes must agree on the names and their order, so that shape i is the
    // same shape in each. The first such mesh sets the list; meshes without shapes are exempt.
    std::set<std::size_t> shapeCounts;
    std::vector<std::string> shapeNames;
    for (int n : order) {
        const tinygltf::Node& source = gltf.nodes[static_cast<std::size_t>(n)];
        ModelNode node;
        node.name = source.name;
        // Parents are stored by their place in ORDER, not in the file. A root keeps -1 and later
        // hangs from the object InstantiateModel makes.
        node.parent = parentOf[static_cast<std::size_t>(n)] >= 0
                          ? newIndex[static_cast<std::size_t>(parentOf[static_cast<std::size_t>(n)])]
                          : -1;
        // A general matrix can hold shear, which a position, rotation and scale cannot express, so
        // none is taken apart here.
        if (source.matrix.size() == 16) {
            Fail("node '" + source.name +
                 "': matrix transforms are not supported, give translation, rotation and scale");
        }
        // A list of another length, empty above all, counts as not given, and the node keeps
        // ModelNode's default. Rotation and scale below follow the same rule.
        if (source.translation.size() == 3)
            node.position = Mirror(Vector3{static_cast<float>(source.translation[0]),
                                           static_cast<float>(source.translation[1]),
                                           static_cast<float>(source.translation[2])});
        // Normalised because a quaternion that is off unit length, if only by rounding in the
        // file, is not a pure rotation.
        if (source.rotation.size() == 4)
            node.rotation =
                Mirror(Quaternion{
                           static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                           static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])})
                    .normalized();
        // Not mirrored: flipping X on both sides of a scale cancels out, as -1 * s * -1 = s.
        if (source.scale.size() == 3)
            node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                          static_cast<float>(source.scale[2])};
        if (source.mesh >= 0) {
            if (source.mesh >= static_cast<int>(gltf.meshes.size()))
                Fail("node '" + source.name + "': names no mesh");
            // A skin of -1 passes and means the mesh is not skinned.
            if (source.skin >= static_cast<int>(gltf.skins.size()))
                Fail("node '" + source.name + "': names no skin");
            // The skin belongs in the key because a Mesh carries its skin's bind poses and its
            // joint numbers are checked against that skin. Nodes with the same pair share one
            // entry.
            const auto key = std::make_pair(source.mesh, source.skin);
            auto it = meshFor.find(key);
            if (it == meshFor.end()) {
                ModelMesh entry;
                const std::shared_ptr<Mesh> read = ReadMesh(gltf, source.mesh, source.skin, entry.materials);
                entry.mesh = read;
                // Negative entries pass, since they stand for no material and InstantiateModel
                // gives them a default one. The rest are later used as indices without another
                // check.
                for (int& m : entry.materials) {
                    if (m >= static_cast<int>(model->materials.size()))
                        Fail("mesh '" + entry.mesh->name + "': names no material");
                }
                if (entry.mesh->blendShapeCount() > 0) {
                    shapeCounts.insert(entry.mesh->blendShapes.size());
                    if (shapeCounts.size() > 1)
                        Fail("mesh '" + entry.mesh->name +
                             "': its blend shape count differs from the other pieces'");
                    std::vector<std::string> names;
                    for (const MeshBlendShape& s : entry.mesh->blendShapes) names.push_back(s.name);
                    if (shapeNames.empty()) shapeNames = names;
                    if (names != shapeNames)
                        Fail("mesh '" + entry.mesh->name +
                             "': its blend shapes differ from the other pieces'");
                }
                // Dropped as soon as it is checked: only one mesh's vertices are held at a time.
                if (content == ModelContent::Bounds) read->DropVertexData();
                read->dropAfterUpload = content == ModelContent::UntilUploaded;
                // The size before the push is the new entry's index: with two meshes already
                // stored, this one is 2.
                it = meshFor.emplace(key, static_cast<int>(model->meshes.size())).first;
                model->meshes.push_back(std::move(entry));
            }
            node.mesh = it->second;
            // The skin's joints as indices into our own node list, kept in the skin's order, so
            // entry k is the joint a BoneWeight calls k.
            if (source.skin >= 0) {
                for (int joint : gltf.skins[static_cast<std::size_t>(source.skin)].joints)
                    node.jointNodes.push_back(newIndex[static_cast<std::size_t>(joint)]);
            }
        }
        model->nodes.push_back(std::move(node));
    }
    return model;
}

// Where a .glb's binary chunk lies in its file, for tinygltf's file callbacks.
struct GlbChunk {
    std::filesystem::path file;
    // Counted from the start of the file to the data itself, past the chunk's length and type.
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;  // the first buffer's byteLength
};
// A name put into the JSON for the first buffer. tinygltf asks the file callbacks for it, and they
// answer with the binary chunk.
constexpr std::string_view kGlbChunkUri = "bq-glb-binary-chunk";

// Compares only the end, because a directory may have been put in front of the name by the time a
// callback sees it. The length is tested first: for a shorter path the subtraction would wrap
// around and substr would throw.
bool IsGlbChunk(const std::string& path) {
    return path.size() >= kGlbChunkUri.size() &&
           std::string_view(path).substr(path.size() - kGlbChunkUri.size()) == kGlbChunkUri;
}

// Reads FILE holding one copy of its binary chunk. tinygltf's own .glb reader keeps the whole
// file and its copy of the chunk at once: the character's model twice over, the peak of a run
// without a window. Here the JSON chunk goes to tinygltf with its first buffer pointed at the
// binary chunk, which the file callbacks read from the file straight into the buffer. False
// for anything but a plain .glb (one JSON chunk, one binary chunk, the first buffer in it) and
// whenever tinygltf refuses it: the caller then reads the file the usual way, which says why.
bool LoadGlbWithOneCopy(const std::filesystem::path& file, tinygltf::Model& gltf) {
    // With an error code, a file whose size cannot be read does not throw; the error is tested
    // together with the first read.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint32_t, 5> head{};  // magic, version, length, JSON chunk's length and type
    // The numbers in a .glb are little-endian and are taken as they lie. On a machine of the other
    // order the magic does not match, and the file is read the usual way.
    if (ec || !in.read(reinterpret_cast<char*>(head.data()), sizeof(head))) return false;
    // The 20 bytes are the five numbers just read, so the JSON chunk must fit in what follows
    // them. This is settled before a string of that length is made, and size - 20 cannot wrap once
    // the sizes agree and the read has succeeded.
    if (head[0] != 0x46546C67u || head[1] != 2 || head[2] != size || head[4] != 0x4E4F534Au ||
        head[3] > size - 20)
        return false;
    std::string json(head[3], '\0');
    std::array<std::uint32_t, 2> bin{};  // the binary chunk's length and type
    if (!in.read(json.data(), static_cast<std::streamsize>(json.size())) ||
        !in.read(reinterpret_cast<char*>(bin.data()), sizeof(bin)) || bin[1] != 0x004E4942u)
        return false;
    // The data lies after the 20 bytes of HEAD, the JSON and the 8 bytes of BIN: with 1000 bytes
    // of JSON it starts at 1028.
    GlbChunk chunk{file, 20u + std::uint64_t{head[3]} + 8u, 0};
    if (chunk.offset + bin[0] > size) return false;
    // The last argument turns exceptions off: broken JSON gives a discarded value, which is no
    // object and so ends in false below.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("buffers") || !doc["buffers"].is_array() || doc["buffers"].empty())
        return false;
    nlohmann::json& first = doc["buffers"][0];
    // In a .glb a first buffer without a uri means the binary chunk. Its byteLength may be less
    // than the chunk's, because chunks are padded to four bytes: 1001 bytes of data lie in a chunk
    // of 1004.
    if (!first.is_object() || first.contains("uri") || !first.contains("byteLength") ||
        !first["byteLength"].is_number_unsigned() || first["byteLength"].get<std::uint64_t>() > bin[0])
        return false;
    chunk.bytes = first["byteLength"].get<std::uint64_t>();
    // Once the JSON is handed over as plain text there is no binary chunk beside it, so a buffer
    // without a uri would be refused.
    first["uri"] = kGlbChunkUri;
    const std::string text = doc.dump();

    tinygltf::FsCallbacks fs{};
    // Says yes to the made-up name only, and ReadWholeFile below makes the same test, so these
    // callbacks open no file but the model itself.
    fs.FileExists = [](const std::string& path, void*) { return IsGlbChunk(path); };
    fs.ExpandFilePath = [](const std::string& path, void*) { return path; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string*, const std::string& path,
                          void* user) {
        const auto& c = *static_cast<const GlbChunk*>(user);
        if (!IsGlbChunk(path)) return false;
        std::ifstream data(c.file, std::ios::binary);
        // Sized by the buffer's byteLength, which leaves the chunk's padding unread. It is also
        // the only place the data is held.
        out->resize(static_cast<std::size_t>(c.bytes));
        // A failed seek or a short read gives false, which makes the load fail and sends the
        // caller to the usual reader.
        return data.seekg(static_cast<std::streamoff>(c.offset)) &&
               data.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(c.bytes));
    };
    // Points at a local variable, which holds because the loader is made, used and destroyed
    // within this function.
    fs.user_data = &chunk;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(fs);
    std::string err;
    std::string warn;
    return loader.LoadASCIIFromString(&gltf, &err, &warn, text.data(), static_cast<unsigned int>(text.size()),
                                      "");
}

// Both ways of loading end here, so their errors are worded alike and the result has either a
// model or an error. Only ModelError is caught; an exception of another type goes on to the
// caller.
ModelLoadResult Finish(bool ok, const tinygltf::Model& gltf, const std::string& err,
                       const std::string& source, ModelContent content) {
    ModelLoadResult result;
    if (!ok) {
        result.error =
            source + ": cannot read the model: " + (err.empty() ? std::string("unknown error") : err);
        return result;
    }
    try {
        std::shared_ptr<Model> model = Convert(gltf, content);
        model->source = source;
        result.model = std::move(model);
    } catch (const ModelError& e) {
        result.error = source + ": " + e.what;
    }
    return result;
}

}  // namespace

// Searches in the parents-first order of the list, so of several nodes with one name the first in
// that order is found. Gives -1 when there is none.
int Model::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// An estimate from the node records, the mesh lists and the texture pixels at their size as Color.
// Names and joint lists are left out, and a mesh whose vertex data was dropped no longer counts
// with it.
std::size_t Model::memoryBytes() const {
    std::size_t bytes = nodes.size() * sizeof(ModelNode);
    for (const ModelMesh& m : meshes) bytes += m.mesh ? m.mesh->memoryBytes() : 0;
    for (const ModelMaterial& m : materials) {
        if (m.baseColorTexture) bytes += m.baseColorTexture->pixels().size() * sizeof(Color);
    }
    return bytes;
}

// Tries the reader that holds one copy and falls back on tinygltf's own, which also supplies the
// error text when the file is bad.
ModelLoadResult LoadModel(const std::filesystem::path& file, ModelContent content) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    std::error_code ec;
    // Asked first, so a wrong path gets a plain message. A path that cannot be examined counts as
    // missing too, since the error code keeps the test from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return {nullptr, file.string() + ": no such model file"};
    if (LoadGlbWithOneCopy(file, gltf)) return Finish(true, gltf, "", file.string(), content);
    // The attempt that gave up may have filled part of the model, so the second one starts from an
    // empty one.
    gltf = tinygltf::Model();
    const bool ok = loader.LoadBinaryFromFile(&gltf, &err, &warn, file.string());
    return Finish(ok, gltf, err, file.string(), content);
}

// Goes straight to tinygltf's .glb reader, as the bytes are in memory already. SOURCE opens no
// file here: it labels the errors and is stored in the model.
ModelLoadResult LoadModelFromMemory(const std::vector<unsigned char>& bytes, const std::string& source,
                                    ModelContent content) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    if (bytes.empty()) return {nullptr, source + ": the model file is empty"};
    const bool ok = loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                                static_cast<unsigned int>(bytes.size()));
    return Finish(ok, gltf, err, source, content);
}

// Only notes the request; the file is not touched until the first Get.
ModelFile::ModelFile(std::filesystem::path file, std::string what, ModelContent content)
    : file_(std::move(file)), what_(std::move(what)), content_(content) {}

// Loads on the first call and then gives out the same result, null included. A file that failed is
// not tried again, and its error is logged once.
std::shared_ptr<const Model> ModelFile::Get() {
    if (tried_) return model_;
    // Set before the load, so that a failed attempt counts as well.
    tried_ = true;
    ModelLoadResult loaded = LoadModel(file_, content_);
#if defined(__GLIBC__)
    // Reading took the file two or three times over in passing buffers, freed by now amid the
    // heap: their pages go back to the system rather than staying with the process for the run.
    // A window's models are trimmed after their upload instead, once a draw (SceneRenderer): a
    // screen that reads a dozen models at once would otherwise pay a dozen whole-heap trims in
    // its frame.
    if (content_ == ModelContent::Bounds) malloc_trim(0);
#endif
    if (!loaded.model) {
        error_ = loaded.error + "; " + what_;
        Log::Error("assets", error_);
    }
    model_ = std::move(loaded.model);
    return model_;
}

// Works in two passes. All objects are made first, because a skinned mesh may name a joint that
// comes later in the list; renderers are added once each joint has its transform. Meshes are
// shared with MODEL and not copied, so each further instance adds objects and renderers but no
// vertices.
GameObject* InstantiateModel(Scene& scene, Transform* parent, const Model& model, std::string rootName,
                             const ModelMaterialResolver& resolve) {
    GameObject* root = scene.CreateObject(std::move(rootName), parent);
    std::vector<Transform*> made;
    made.reserve(model.nodes.size());
    for (const ModelNode& node : model.nodes) {
        // The parent is already in MADE, because Convert lists parents before children; MADE has
        // one entry per node, at the node's own index.
        Transform* up = node.parent >= 0 ? made[static_cast<std::size_t>(node.parent)] : &root->transform();
        GameObject* object = scene.CreateObject(node.name, up);
        Transform& t = object->transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        made.push_back(&t);
    }
    // Gives one material per sub-mesh, in sub-mesh order. The resolver chooses first; when there
    // is none, or it returns null, the model's own material is used, and a change to that one
    // shows on every object holding it.
    auto materialsFor = [&](const ModelMesh& entry) {
        std::vector<std::shared_ptr<Material>> slots;
        for (int index : entry.materials) {
            if (index < 0) {
                // Made anew for each such slot, so changing it affects no other.
                slots.push_back(std::make_shared<Material>("Default"));
                continue;
            }
            const ModelMaterial& m = model.materials[static_cast<std::size_t>(index)];
            std::shared_ptr<Material> chosen = resolve ? resolve(m) : nullptr;
            slots.push_back(chosen ? chosen : m.material);
        }
        return slots;
    };
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        if (node.mesh < 0) continue;
        const ModelMesh& entry = model.meshes[static_cast<std::size_t>(node.mesh)];
        GameObject& object = made[i]->gameObject();
        // Blend shapes alone are enough to need this renderer, as the plain one only moves with
        // its object. A mesh stripped of its vertex data still counts as skinned, because its
        // weights and vertices are then both 0 long and the bind poses remain.
        if (entry.mesh->skinned() || entry.mesh->blendShapeCount() > 0) {
            auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
            renderer->sharedMesh = entry.mesh;
            renderer->sharedMaterials = materialsFor(entry);
            renderer->localBounds = entry.mesh->bounds;
            // One entry for each shape in the mesh's own order, so entry i goes with the mesh's
            // shape i.
            for (const MeshBlendShape& shape : entry.mesh->blendShapes)
                renderer->blendShapes.push_back({shape.name, Vector3::one()});
            // Added in the skin's order, so that a bone's place matches its bind pose and the
            // vertices' joint numbers. A node without a skin adds none.
            for (int joint : node.jointNodes)
                renderer->bones.emplace_back(made[static_cast<std::size_t>(joint)]);
        } else {
            auto* renderer = object.AddComponent<MeshRenderer>();
            renderer->sharedMesh = entry.mesh;
            renderer->sharedMaterials = materialsFor(entry);
            renderer->localBounds = entry.mesh->bounds;
        }
    }
    return root;
}

}  // namespace bq
