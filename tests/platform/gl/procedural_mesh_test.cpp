#include "platform/gl/procedural_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bq {
namespace {

struct Kind {
    const char* name;
    ProceduralMesh (*make)();
    Vector3 expectedSize;  // the box the shape fills
};

ProceduralMesh Box() {
    return MakeBoxMesh();
}
ProceduralMesh Sphere() {
    return MakeSphereMesh();
}
ProceduralMesh Cylinder() {
    return MakeCylinderMesh();
}
ProceduralMesh Capsule() {
    return MakeCapsuleMesh();
}
ProceduralMesh Cone() {
    return MakeConeMesh();
}
ProceduralMesh Torus() {
    return MakeTorusMesh();
}
ProceduralMesh Disc() {
    return MakeDiscMesh();
}

const Kind kKinds[] = {
    {"box", Box, {1, 1, 1}},         {"sphere", Sphere, {1, 1, 1}}, {"cylinder", Cylinder, {1, 1, 1}},
    {"capsule", Capsule, {1, 1, 1}}, {"cone", Cone, {1, 1, 1}},     {"torus", Torus, {1, 0.2f, 1}},
    {"disc", Disc, {1, 0, 1}},
};

class ProceduralMeshTest : public ::testing::TestWithParam<Kind> {};

// Every shape fills the unit box around the origin (the size MeshRenderer promises), has unit
// normals and valid indices, and winds its triangles outward: the renderer's front-face rule
// and the lighting both depend on it.
TEST_P(ProceduralMeshTest, FillsTheUnitBoxWithOutwardTriangles) {
    const Kind& kind = GetParam();
    ProceduralMesh mesh = kind.make();
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vector3 lo, hi;
    mesh.Bounds(lo, hi);
    const Vector3 size = hi - lo;
    EXPECT_NEAR(size.x, kind.expectedSize.x, 1e-3f) << kind.name;
    EXPECT_NEAR(size.y, kind.expectedSize.y, 1e-3f) << kind.name;
    EXPECT_NEAR(size.z, kind.expectedSize.z, 1e-3f) << kind.name;
    EXPECT_NEAR((lo + hi).Magnitude(), 0.0f, 1e-3f) << kind.name << " is not centred";
    for (const MeshVertex& v : mesh.vertices) ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f) << kind.name;

    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        if (face.SqrMagnitude() < 1e-12f) continue;  // the poles' slivers
        if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProceduralMeshTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             return std::string(param.param.name);
                         });

TEST(ProceduralMeshTest, SphereCarriesAPictureOnItsFrontOnly) {
    // A face picture sits on the +Z side, read the right way round by a viewer in front; the
    // back half reads the picture's rim (skin), never a second, mirrored face.
    ProceduralMesh sphere = MakeSphereMesh();
    const MeshVertex* front = nullptr;
    for (const MeshVertex& v : sphere.vertices) {
        if (!front || v.position.z > front->position.z) front = &v;
        if (v.position.z < -0.05f) {
            const float fromCentre = std::hypot(v.uv.x - 0.5f, v.uv.y - 0.5f);
            EXPECT_NEAR(fromCentre, 0.5f, 1e-3f);
        }
    }
    ASSERT_NE(front, nullptr);
    EXPECT_NEAR(front->uv.x, 0.5f, 0.05f);
    EXPECT_NEAR(front->uv.y, 0.5f, 0.05f);
    // The viewer's right is the shape's -X: u grows toward -X.
    for (const MeshVertex& v : sphere.vertices) {
        if (v.position.z > 0.3f && std::fabs(v.position.y) < 0.05f && v.position.x < -0.2f) {
            EXPECT_GT(v.uv.x, 0.6f);
        }
    }
}

TEST(ProceduralMeshTest, UnknownKindsAreBoxes) {
    ProceduralMesh crate = MakeMeshForKind("no such shape");
    ProceduralMesh box = MakeBoxMesh();
    EXPECT_EQ(crate.vertices.size(), box.vertices.size());
    EXPECT_EQ(MakeMeshForKind("torus").vertices.size(), MakeTorusMesh().vertices.size());
}

}  // namespace
}  // namespace bq
