#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "character/username.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_component.h"
#include "platform/render/camera_rig.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/runtime.h"
#include "support/bounds_bits.h"

namespace bq {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

TEST(RendererMaterials, OwnCopiesLeaveTheSharedMaterialAlone) {
    Runtime rt;
    auto shared = std::make_shared<Material>("Dress");
    shared->color = Color::red();
    auto* a = rt.scene().CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = rt.scene().CreateObject("b")->AddComponent<MeshRenderer>();
    a->sharedMaterials = {shared, shared};
    b->sharedMaterials = {shared};

    std::shared_ptr<Material> own = a->material();
    own->color = Color::blue();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->drawColor(), Color::blue());

    // materials() copies the slots not yet copied and keeps the one already made.
    auto all = a->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], shared);
    EXPECT_EQ(all[1]->name, "Dress");

    // Assigned materials are the renderer's own: asking again does not copy them.
    auto given = std::make_shared<Material>("Given");
    a->SetMaterials({given});
    EXPECT_EQ(a->material(), given);
}

TEST(SkinnedMeshRendererTest, BlendShapesByIndexAndOutOfRange) {
    Runtime rt;
    auto* mesh = rt.scene().CreateObject("body")->AddComponent<SkinnedMeshRenderer>();
    mesh->blendShapes = {{"Thin", {0.8f, 1, 0.8f}}, {"Female", {0.9f, 1, 0.9f}}};
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Female"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Nope"), -1);
    EXPECT_EQ(mesh->GetBlendShapeName(0), "Thin");

    mesh->SetBlendShapeWeight(0, 120);  // past 100 on purpose: weights are not clamped
    mesh->SetBlendShapeWeight(1, 50);
    mesh->SetBlendShapeWeight(2, 100);   // ignored
    mesh->SetBlendShapeWeight(-1, 100);  // ignored
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 120);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 50);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 0);
    // 1 + 1.2 x (0.8 - 1) + 0.5 x (0.9 - 1) = 0.71 across, 1 along the height.
    ExpectNear(mesh->blendedScale(), {0.71f, 1.0f, 0.71f});
}

TEST(SkinnedMeshRendererTest, WorldBoundsFollowTransformAndShape) {
    Runtime rt;
    GameObject* parent = rt.scene().CreateObject("root");
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetPosition({10, 0, 0});
    GameObject* object = rt.scene().CreateObject("body", &parent->transform());
    object->transform().SetLocalPosition({0, 1, 0});
    object->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    object->transform().SetLocalScale({1, 2, 3});
    auto* mesh = object->AddComponent<SkinnedMeshRenderer>();
    mesh->localBounds = Bounds({0, 0, 0}, {1, 1, 1});
    mesh->blendShapes = {{"Wide", {2, 1, 1}}};

    Bounds before = mesh->worldBounds();
    ExpectNear(before.center, {10, 2, 0});
    // The quarter turn swaps x and z: size (3, 2, 1) times the parent's 2.
    ExpectNear(before.size, {6, 4, 2});

    mesh->SetBlendShapeWeight(0, 100);  // twice as wide in its own x, which is world z
    ExpectNear(mesh->worldBounds().size, {6, 4, 4});
}

// A skinned body of one joint (at the origin, unturned) whose box in bind space is BOX.
SkinnedMeshRenderer& OneJointBody(Scene& scene, const std::string& name, Bounds box) {
    GameObject* joint = scene.CreateObject(name + " joint");
    auto* body = scene.CreateObject(name)->AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->bindposes = {Matrix4x4::identity()};
    mesh->jointBounds = {box};
    body->sharedMesh = mesh;
    body->bones = {Ref<Transform>(&joint->transform())};
    return *body;
}

// Two bodies' corners tell that their boxes cannot meet only when the boxes do not: the box
// made corner by corner can reach past its corners' hull. Body A spans x from 0.26 to 0.78;
// its box, rounded at every corner, reaches one step further (0x1.8ee52ap-1). Body B is flat
// in x at PLACE: the hulls are apart, the boxes touch, so the answer must be "cannot tell".
TEST(SkinnedBoxCornersTest, BodiesAreSurelyApartOnlyWhenTheirBoxesCannotMeet) {
    Runtime rt;
    const Bounds boxA({0x1.0c8db2p-1f, 0.5f, 0.5f}, {0x1.04aeeap-1f, 1, 1});
    SkinnedMeshRenderer& a = OneJointBody(rt.scene(), "A", boxA);
    const float reach = a.worldBounds().max().x;
    ASSERT_GT(reach, boxA.max().x);  // the box reaches past its corners
    struct Case {
        const char* what;
        float place;  // B's x
        bool apart;
    };
    const Case cases[] = {
        {"meeting", 0.5f, false},
        {"touching only through A's roundings", reach, false},
        {"a centimetre apart", boxA.max().x + 0.01f, true},
        {"far apart", 4.0f, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedMeshRenderer& b =
            OneJointBody(rt.scene(), "B" + std::to_string(n++), Bounds({c.place, 0.5f, 0.5f}, {0, 1, 1}));
        SkinnedBoxCorners cornersA;
        SkinnedBoxCorners cornersB;
        ASSERT_TRUE(cornersA.Take(a));
        ASSERT_TRUE(cornersB.Take(b));
        EXPECT_EQ(a.worldBounds().Intersects(b.worldBounds()), !c.apart);
        EXPECT_EQ(SkinnedBoxCorners::SurelyApart(cornersA, cornersB), c.apart);
        EXPECT_EQ(SkinnedBoxCorners::SurelyApart(cornersB, cornersA), c.apart);
    }
}

using test::Bits;

// The corners are read from the mesh the renderer holds now, and only while all its bones are
// there; otherwise the renderer's box is not made of them.
TEST(SkinnedBoxCornersTest, TheCornersFollowTheRenderersMeshAndNeedEveryBone) {
    Runtime rt;
    SkinnedMeshRenderer& body = OneJointBody(rt.scene(), "body", Bounds({0.5f, 1, 0}, {0.4f, 2, 0.3f}));
    body.bones.front()->SetPosition({1.5f, 0.25f, -2});
    SkinnedBoxCorners corners;
    ASSERT_TRUE(corners.Take(body));
    const Bounds first = corners.Box();
    EXPECT_EQ(Bits(first), Bits(body.worldBounds()));

    auto other = std::make_shared<Mesh>(*body.sharedMesh);
    other->jointBounds = {Bounds({0, 0.5f, 0.1f}, {1.2f, 1, 0.7f})};
    body.sharedMesh = other;
    ASSERT_TRUE(corners.Take(body));
    EXPECT_EQ(Bits(corners.Box()), Bits(body.worldBounds()));
    EXPECT_NE(Bits(corners.Box()), Bits(first));

    const Ref<Transform> bone = body.bones.front();
    body.bones = {Ref<Transform>()};
    EXPECT_FALSE(corners.Take(body));
    body.bones.clear();
    EXPECT_FALSE(corners.Take(body));
    body.bones = {bone};
    EXPECT_TRUE(corners.Take(body));
}

TEST(CameraComponentTest, FirstMainCameraRegistersAndProjectsFromItsCurrentPose) {
    Runtime rt;
    rt.screenWidth = 800;
    rt.screenHeight = 600;
    GameObject* object = rt.scene().CreateObject("camera");
    auto* camera = object->AddComponent<CameraComponent>();
    auto* other = rt.scene().CreateObject("second")->AddComponent<CameraComponent>();
    EXPECT_EQ(CameraComponent::main.Get(), camera);
    EXPECT_NE(CameraComponent::main.Get(), other);
    EXPECT_EQ(camera->pixelWidth(), 800);
    EXPECT_EQ(camera->pixelHeight(), 600);

    object->transform().SetPosition({0, 0, -10});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
    // Moving the object moves the projection at once.
    object->transform().SetPosition({0, 0, -5});
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).z, 5, kEps);

    rt.scene().DestroyImmediate(object);
    EXPECT_FALSE(CameraComponent::main);
}

TEST(CameraRigTest, FollowsAndLooksAfterAllPerFrameWork) {
    Runtime rt;
    GameObject* target = rt.scene().CreateObject("target");
    GameObject* follow = rt.scene().CreateObject("follow");
    follow->transform().SetPosition({0, 2, 5});
    GameObject* cameraObject = rt.scene().CreateObject("camera");
    auto* rig = cameraObject->AddComponent<CameraRig>();
    rig->Follow = &follow->transform();
    rig->LookAt = &target->transform();

    rt.Frame(1.0f / 60);
    ExpectNear(cameraObject->transform().position(), {0, 2, 5});
    Vector3 toTarget = (Vector3{0, 0, 0} - Vector3{0, 2, 5}).Normalized();
    ExpectNear(cameraObject->transform().forward(), toTarget);

    // With damping the camera closes the gap gradually, and keeps looking at the target.
    rig->damping = 0.5f;
    follow->transform().SetPosition({0, 2, 10});
    rt.Frame(1.0f / 60);
    const float z = cameraObject->transform().position().z;
    EXPECT_GT(z, 5.0f);
    EXPECT_LT(z, 6.0f);
    ExpectNear(cameraObject->transform().forward(),
               (Vector3{0, 0, 0} - cameraObject->transform().position()).Normalized());

    // A new follow target is jumped to.
    GameObject* elsewhere = rt.scene().CreateObject("elsewhere");
    elsewhere->transform().SetPosition({3, 3, 3});
    rig->Follow = &elsewhere->transform();
    rt.Frame(1.0f / 60);
    ExpectNear(cameraObject->transform().position(), {3, 3, 3});
}

TEST(RenderSettingsTest, OneSkyPerRunWithItsParameters) {
    Runtime rt;
    RenderSettings& settings = RenderSettings::Of(rt);
    EXPECT_EQ(&RenderSettings::Of(rt), &settings);
    EXPECT_EQ(rt.Find<RenderSettings>(), &settings);
    ASSERT_TRUE(settings.skybox);
    EXPECT_EQ(settings.skybox->shader, "Sky");
    EXPECT_TRUE(settings.skybox->HasProperty("_Ramp"));
    EXPECT_TRUE(settings.skybox->HasProperty("_Ramp2"));
    EXPECT_TRUE(settings.skybox->HasProperty("_Lerp"));
    EXPECT_FLOAT_EQ(settings.skybox->GetFloat("_Lerp"), 0);
}

TEST(UsernameTest, LabelFacesTheMainCameraUpright) {
    Runtime rt;
    GameObject* cameraObject = rt.scene().CreateObject("camera");
    cameraObject->AddComponent<CameraComponent>();
    cameraObject->transform().SetPosition({4, 5, 4});
    GameObject* label = rt.scene().CreateObject("label");
    label->transform().SetPosition({0, 2, 0});
    auto* username = label->AddComponent<Username>();
    username->Text = label->AddComponent<TextMesh>();

    rt.Frame(1.0f / 60);
    // Read looking along its forward: the forward points from the camera to the label.
    Vector3 away = (Vector3{0, 2, 0} - Vector3{4, 5, 4}).Normalized();
    ExpectNear(label->transform().forward(), away);
    EXPECT_NEAR(label->transform().right().y, 0, kEps) << "stays upright";
}

}  // namespace
}  // namespace bq
