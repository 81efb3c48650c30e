/*
 * Checks how muscle turns into a body: the growth table gives a target scale and body shape, and
 * the frames that follow apply them to the transform and the meshes. The other tests cover the
 * look chosen by gender, the best height and the values kept in the store. Most build a
 * CharacterScene, change the player and run a counted number of frames, because scale, blend
 * shapes and height are updated per frame. The frame counts are therefore part of what is tested.
 * An opponent made in the same scene shows which effects belong to the player alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/character_controller.h"
#include "character/username.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/transform.h"
#include "support/character_scene.h"

namespace bq {
namespace {

using testing_support::CharacterScene;
using testing_support::CharacterSceneOptions;
using Row = CharacterController::MuscleScaleBounds;

// Each row is muscle, scale, body shape weight, in rising order of muscle. A higher shape weight
// means a thinner body, so it falls as the scale rises.
const std::vector<Row> kTwoRows{{1000, 1.5f, 40}, {5000, 2.5f, -80}};

// Both values are linear between neighbouring rows. For 3000 the fraction is (3000 - 1000) / 4000
// = 0.5, so the scale is 1.5 + 0.5 x 1.0 = 2.0 and the shape 40 - 0.5 x 120 = -20. For -500 the
// fraction in the first segment is -0.5, which gives 1 - 0.25 = 0.75 and 120 + 40 = 160.
TEST(GrowthTable, InterpolatesBetweenRowsAndFromTheFixedZeroRow) {
    struct Case {
        std::int32_t muscle;
        float scale;
        float shape;
    };
    const Case cases[] = {
        {3000, 2.0f, -20},                         // half way between the two rows
        {500, 1.25f, 80},                          // half way from the fixed row (0, 1, 120) to the first
        {1000, 1.5f, 40},                          // exactly on a row: that row in full
        {5000, 2.5f, -80},        {0, 1.0f, 120},  // after selling: normal size, thin body
        {-500, 0.75f, 160},                        // below zero the first segment extrapolates
        {1001, 1.50025f, 39.97f},
    };
    for (const Case& c : cases) {
        const auto target = CharacterController::EvaluateGrowth(kTwoRows, c.muscle);
        EXPECT_NEAR(target.scale, c.scale, 1e-4f) << c.muscle;
        EXPECT_NEAR(target.bodyShapeWeight, c.shape, 1e-2f) << c.muscle;
    }
}

// Growth is extrapolated below zero but not above the last row, so 90000 muscle looks the same as
// 5000.
TEST(GrowthTable, PastTheLastRowTheBodyKeepsTheLastRow) {
    const auto target = CharacterController::EvaluateGrowth(kTwoRows, 90000);
    EXPECT_FLOAT_EQ(target.scale, 2.5f);
    EXPECT_FLOAT_EQ(target.bodyShapeWeight, -80.0f);
    // With no rows, just the fixed zero row is left, whatever the muscle.
    const auto empty = CharacterController::EvaluateGrowth({}, 50);
    EXPECT_FLOAT_EQ(empty.scale, 1.0f);
    EXPECT_FLOAT_EQ(empty.bodyShapeWeight, 120.0f);
}

CharacterSceneOptions TwoRowTable() {
    CharacterSceneOptions options;
    options.characterData.growthTable = kTwoRows;
    return options;
}

TEST(CharacterBody, ScaleEasesATenthOfTheWayPerFrameAndShapeJumps) {
    CharacterScene scene(TwoRowTable());
    CharacterController& c = *scene.player;
    c.SetMuscle(3000);
    // Each frame leaves nine tenths of the distance to the target, so 200 frames bring the scale
    // to 2.0 within the tolerance.
    scene.Frame(200);
    EXPECT_NEAR(c.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.BodyShapeWeight, -20.0f);

    c.SetMuscle(0);  // sold
    scene.Frame();
    // The target is now 1.0: 2.0 - 0.1 x 1.0 = 1.9, and the next frame gives 1.9 - 0.1 x 0.9 =
    // 1.81. The shape has no easing and is at its target in the first frame.
    EXPECT_NEAR(c.transform().localScale().x, 1.9f, 1e-3f);
    EXPECT_NEAR(c.transform().localScale().y, 1.9f, 1e-3f);
    EXPECT_FLOAT_EQ(c.BodyShapeWeight, 120.0f);
    scene.Frame();
    EXPECT_NEAR(c.transform().localScale().z, 1.81f, 1e-3f);
}

TEST(CharacterBody, BlendShapesFollowTheShapeOneFrameLater) {
    CharacterScene scene(TwoRowTable());
    CharacterController& c = *scene.player;
    // Without this the loop over the meshes below could pass by checking nothing.
    ASSERT_FALSE(c.BlendShapeSkinnedMeshRenderers.empty());
    SkinnedMeshRenderer& body = *c.Body;
    // A male character never writes shapes 1 and 2 per frame.
    body.SetBlendShapeWeight(2, 42);
    // A frame at no muscle first, so the meshes hold a known weight of 120 before the shape
    // changes.
    scene.Frame();
    c.SetMuscle(3000);
    scene.Frame();
    EXPECT_FLOAT_EQ(c.BodyShapeWeight, -20.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(0), 120.0f) << "the frame's shape lands next frame";
    scene.Frame();
    for (const auto& mesh : c.BlendShapeSkinnedMeshRenderers)
        EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), -20.0f);
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(1), 0.0f);
    // The 42 set by hand survives the frames, which shows that nothing wrote to shape 2.
    EXPECT_FLOAT_EQ(body.GetBlendShapeWeight(2), 42.0f);
}

TEST(CharacterBody, FemaleShapesFollowTheBodyShapeUnclamped) {
    CharacterScene scene(TwoRowTable());
    CharacterController& c = *scene.player;
    c.connectedChracter->playerInfo.characterGender = 1;
    // The profile field is plain data. The look changes when this is called, and shape 1 is
    // written at once, without a frame.
    c.SetCharacterGender();
    ASSERT_EQ(c.SellectedGender, c.Female);
    EXPECT_FLOAT_EQ(c.Body->GetBlendShapeWeight(1), 100.0f);

    struct Case {
        std::int32_t muscle;  // gives the body shape with the two-row table
        float shape;
        float shape1;
        float shape2;
    };
    // 120 at no muscle, -50 on the way from the first row (40) to the second (-80).
    for (Case k : {Case{0, 120, 100, 0}, Case{2500, -5, 26.4706f, 73.5294f}, Case{4000, -50, 0, 100},
                   Case{5000, -80, -17.6471f, 117.6471f}}) {
        c.SetMuscle(k.muscle);
        // Two frames: the first sets the body shape, the second writes it to the meshes.
        scene.Frame(2);
        ASSERT_FLOAT_EQ(c.BodyShapeWeight, k.shape);
        for (const auto& mesh : c.BlendShapeSkinnedMeshRenderers) {
            EXPECT_NEAR(mesh->GetBlendShapeWeight(0), k.shape, 1e-3f);
            EXPECT_NEAR(mesh->GetBlendShapeWeight(1), k.shape1, 1e-3f) << k.muscle;
            EXPECT_NEAR(mesh->GetBlendShapeWeight(2), k.shape2, 1e-3f) << k.muscle;
        }
    }

    // Back to male: shape 1 goes to 0 and the female parts hide.
    c.connectedChracter->playerInfo.characterGender = 0;
    c.SetCharacterGender();
    EXPECT_EQ(c.SellectedGender, c.Male);
    EXPECT_FLOAT_EQ(c.Body->GetBlendShapeWeight(1), 0.0f);
    for (const auto& part : c.Female->Parts) EXPECT_FALSE(part->gameObject().activeSelf());
    for (const auto& part : c.Male->Parts) EXPECT_TRUE(part->gameObject().activeSelf());
}

TEST(CharacterBody, UnknownGenderKeepsThePreviousLook) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    ASSERT_EQ(c.SellectedGender, c.Male);
    // 7 is neither of the two genders used here, 0 for male and 1 for female. The call has to
    // leave the selected parts as they were, not hide them all.
    c.connectedChracter->playerInfo.characterGender = 7;
    c.SetCharacterGender();
    EXPECT_EQ(c.SellectedGender, c.Male);
    for (const auto& part : c.Male->Parts) EXPECT_TRUE(part->gameObject().activeSelf());
}

TEST(CharacterBody, LooksColourTheCharactersOwnMaterials) {
    CharacterScene scene;
    CharacterController& player = *scene.player;
    CharacterController& opponent = *scene.MakeOpponent({"Bot", 1});
    ASSERT_TRUE(player.DressMaterial && opponent.DressMaterial);
    // Each character needs its own material: with a shared one, colouring the opponent would
    // recolour the player too.
    EXPECT_NE(player.DressMaterial, opponent.DressMaterial);
    EXPECT_EQ(player.Body->sharedMaterial(), player.DressMaterial);
    EXPECT_EQ(player.Face->sharedMaterial(), player.FaceMaterial);
    EXPECT_EQ(player.DressMaterial->color, player.Male->DressColor);
    EXPECT_EQ(opponent.DressMaterial->color, opponent.Female->DressColor);
    EXPECT_EQ(opponent.FaceMaterial->mainTexture, opponent.Female->FaceTexture);
    EXPECT_EQ(player.FaceMaterial->mainTexture, player.Male->FaceTexture);
}

TEST(CharacterHeight, BestHeightIsTheHeadsWorldHeightAndOnlyThePlayerStoresIt) {
    CharacterScene scene;
    CharacterController& player = *scene.player;
    scene.Frame();
    const float head = player.CharacterHeadTopPoint->position().y;
    EXPECT_GT(head, 1.5f);
    EXPECT_FLOAT_EQ(player.MaxScoreHeight(), head);
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), head);

    // A rise the HUD cannot show yet is kept in memory; a visible one is stored, and pause
    // stores the exact best.
    player.transform().SetPosition({0, 0.05f, 0});
    scene.Frame();
    // The record in memory follows every rise, while the stored value waits until the best is far
    // enough above what was last stored. Here 0.05 is not enough and 0.2 is.
    EXPECT_FLOAT_EQ(player.MaxScoreHeight(), head + 0.05f);
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), head);
    player.transform().SetPosition({0, 0.2f, 0});
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), head + 0.2f);
    player.transform().SetPosition({0, 0.25f, 0});
    scene.Frame();
    // The distance counts from the stored 0.2, not from the start, so 0.25 is again a rise of just
    // 0.05 and stays in memory.
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), head + 0.2f);
    // Pausing writes the exact best, so the small rise held back above is not lost.
    scene.runtime.Pause(true);
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), player.MaxScoreHeight());
    scene.runtime.Pause(false);
    const float best = player.MaxScoreHeight();
    EXPECT_FLOAT_EQ(best, head + 0.25f);

    // It only rises.
    player.transform().SetPosition({0, -3, 0});
    scene.Frame();
    EXPECT_FLOAT_EQ(player.MaxScoreHeight(), best);

    // The opponent, standing on a box, reaches higher: in memory only.
    CharacterController& opponent = *scene.MakeOpponent();
    opponent.transform().SetPosition({5, 10, 0});
    scene.Frame(2);
    // The opponent's record does rise, so the unchanged stored value below shows that it was not
    // written, not that nothing happened.
    EXPECT_GT(opponent.MaxScoreHeight(), 10.0f);
    EXPECT_FLOAT_EQ(scene.store->GetFloat("MaxScoreHeight", -1), best);
}

// Both characters use the same setters, and the store has one set of keys. If the opponent wrote
// too, its 999 would replace the player's saved progress.
TEST(CharacterRecords, OnlyThePlayerWritesTheStoredKeys) {
    CharacterScene scene;
    scene.player->SetMuscle(12);
    scene.player->SetMaxMuscle(30);
    EXPECT_EQ(scene.store->GetInt("Muscle", -1), 12);
    EXPECT_EQ(scene.store->GetInt("MaxMuscle", -1), 30);

    CharacterController& opponent = *scene.MakeOpponent();
    opponent.SetMuscle(999);
    opponent.SetMaxMuscle(999);
    opponent.SetMaxScoreHeight(999);
    EXPECT_EQ(opponent.Muscle(), 999);
    EXPECT_EQ(opponent.MaxMuscle(), 999);
    EXPECT_EQ(scene.store->GetInt("Muscle", -1), 12);
    EXPECT_EQ(scene.store->GetInt("MaxMuscle", -1), 30);
    EXPECT_NE(scene.store->GetFloat("MaxScoreHeight", -1), 999.0f);
}

TEST(CharacterLoad, ReturningPlayerGetsStoredValuesAndItsProfile) {
    CharacterSceneOptions options;
    // The saved values have to be in place when the scene is built, since the character reads them
    // as it loads.
    options.saved = [](KeyValueStore& store) {
        store.SetInt("Muscle", 77);
        store.SetInt("MaxMuscle", 300);
        store.SetFloat("MaxScoreHeight", 40.5f);
    };
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    EXPECT_TRUE(c.isPlayer);
    EXPECT_EQ(c.Muscle(), 77);
    EXPECT_EQ(c.MaxMuscle(), 300);
    EXPECT_FLOAT_EQ(c.MaxScoreHeight(), 40.5f);
    // The character and its profile point at each other, and both directions have to be set.
    EXPECT_EQ(c.connectedChracter, c._character);
    EXPECT_EQ(c.connectedChracter->characterController.Get(), &c);
    // The name above the head is read after a frame has run.
    scene.Frame();
    EXPECT_EQ(c.UsernameHeader->Text->text, "Ada");
    // Camera geometry comes from the template's points.
    EXPECT_FLOAT_EQ(c.DefaultCameraDistance,
                    Vector3::Distance(c.CameraCenter->localPosition(), c.CameraPosition->localPosition()));
    EXPECT_EQ(c.CameraCenterDefaultPosition, c.CameraCenter->localPosition());
}

}  // namespace
}  // namespace bq
