/*
 * Builds characters from MakeCharacterTemplate on a bare Runtime, without the game scene, and
 * checks the result: its wiring, its animator controller, the events of a lift and the points
 * taken from the model. Make instantiates the fixture's current characterTemplate, so a test that
 * needs other designer data replaces the template first and then calls Make.
 * CharacterModelPointsTest adds the shipped model and collects the character module's errors,
 * which tells a point read from the model from one that fell back to its built-in place. The last
 * test checks the lift curve by itself.
 */
#include "scene/character_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "character/lift_pose.h"
#include "character/username.h"
#include "platform/animation/animator.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/store/key_value_store.h"

namespace bq {
namespace {

namespace names = CharacterTemplateNames;

class CharacterTemplateTest : public ::testing::Test {
  protected:
    CharacterTemplateTest() { runtime.Provide(std::make_shared<KeyValueStore>()); }

    // Instantiates one more character in the runtime's scene and loads a fixed profile into it.
    // The scene holds the object and the caller gets a reference, so two calls give two characters
    // side by side.
    CharacterController& Make() {
        GameObject* root = runtime.scene().Instantiate(characterTemplate);
        auto* character = root->GetComponent<CharacterController>();
        character->LoadPlayer({"Test", 0});
        return *character;
    }

    Runtime runtime;
    // Declared after runtime, so it is built after the runtime and destroyed before it.
    Template characterTemplate = MakeCharacterTemplate();
};

TEST_F(CharacterTemplateTest, WiresEveryDesignerField) {
    CharacterController& c = Make();
    const CharacterTemplateData data = CharacterTemplateData::Defaults();

    // Asserted first because the checks below dereference these fields.
    ASSERT_TRUE(c.Body && c.Face && c.UsernameHeader && c.UsernameHeader->Text && c.animator);
    for (const SkinnedMeshRenderer* mesh : {c.Body.Get(), c.Face.Get()}) {
        EXPECT_EQ(mesh->blendShapeCount(), 3) << mesh->gameObject().name;
        const Bounds bounds = mesh->worldBounds();
        // A mesh collapsed to a point or left at the root's feet would fail these two limits.
        EXPECT_GT(bounds.size.y, 0.2f);
        EXPECT_GT(bounds.center.y, 0.5f);
    }
    EXPECT_LT(c.Body->worldBounds().center.y, c.Face->worldBounds().center.y) << "the head sits on the body";
    EXPECT_FALSE(c.BlendShapeSkinnedMeshRenderers.empty());

    // The hands: the main hand on layer 1, the second on layer 0 and off until the powerup.
    ASSERT_EQ(c.Hands.size(), 2u);
    EXPECT_EQ(c.Hands[0].AnimatorIndex, 1);
    EXPECT_EQ(c.Hands[1].AnimatorIndex, 0);
    EXPECT_EQ(c.Hands[0].TriggerName, names::MainHandTrigger);
    EXPECT_EQ(c.Hands[1].TriggerName, names::SecondHandTrigger);
    EXPECT_TRUE(c.Hands[0].avaible);
    EXPECT_FALSE(c.Hands[1].avaible);
    for (const auto& hand : c.Hands) {
        ASSERT_TRUE(hand.HandPoint && hand.HandPointLower && hand.HandPointUpper && hand.HandPointNonParent);
        // As siblings, the hand point and its lower stop have local positions in the same space
        // and can be compared or blended directly.
        EXPECT_EQ(hand.HandPointLower->parent(), hand.HandPoint->parent());
        EXPECT_EQ(hand.HandPointNonParent->parent(), nullptr) << "holders live at the scene root";
    }

    // The camera orbits: its follow point moves with the centre.
    ASSERT_TRUE(c.CameraPosition && c.CameraCenter);
    EXPECT_TRUE(c.CameraPosition->IsChildOf(*c.CameraCenter));
    EXPECT_GT(c.DefaultCameraDistance, 1.0f);
    EXPECT_EQ(c.MoneySpawnPoints.size(), 2u);
    ASSERT_TRUE(c.CharacterHeadTopPoint);
    // The HUD measures the character's height at this point, so it may not lie below the top of
    // the face; 0.01 allows for rounding.
    EXPECT_GE(c.CharacterHeadTopPoint->position().y, c.Face->worldBounds().max().y - 0.01f);

    // Collected into a set so the check does not depend on the order of the upgrades.
    std::set<std::string> upgradeNames;
    for (const auto& u : c.upgrades) upgradeNames.insert(u->UpgradeName);
    EXPECT_EQ(upgradeNames, (std::set<std::string>{"Lift Speed", "Earning", "Offline Income"}));
    EXPECT_EQ(c.MuscleScaleBound.size(), data.growthTable.size());
    ASSERT_TRUE(c.Male && c.Female);
    EXPECT_FALSE(c.Male->Parts.empty());
    EXPECT_FALSE(c.Female->Parts.empty());
    EXPECT_NE(c.Male->DressColor, c.Female->DressColor);
    EXPECT_TRUE(c.IdleClickEnabled);
}

TEST_F(CharacterTemplateTest, CopiesShareNoRecords) {
    CharacterController& a = Make();
    CharacterController& b = Make();
    ASSERT_EQ(a.upgrades.size(), b.upgrades.size());
    // The records are reached through pointers. If instantiating copied just the pointers, this
    // write would raise the other character's level as well.
    a.upgrades[0]->UpgradeLevel = 5;
    EXPECT_EQ(b.upgrades[0]->UpgradeLevel, 0);
    EXPECT_NE(a.Male, b.Male);
    EXPECT_NE(a.DressMaterial, b.DressMaterial);
}

TEST_F(CharacterTemplateTest, DesignerDataComesFromTheParameterStruct) {
    CharacterTemplateData data = CharacterTemplateData::Defaults();
    // One row instead of the default table, so the size check below shows that the defaults were
    // replaced and not added to.
    data.growthTable = {{10, 1.5f, 0}};
    data.upgrades[0].record.StartCost = 7;
    data.cameraZoomSpeed = 0.5f;
    // Make uses the template as it stands, so the changed data takes effect only through a new
    // one.
    characterTemplate = MakeCharacterTemplate(data);
    CharacterController& c = Make();
    ASSERT_EQ(c.MuscleScaleBound.size(), 1u);
    EXPECT_EQ(c.MuscleScaleBound[0].MaxMuscleLimit, 10);
    EXPECT_EQ(c.upgrades[0]->StartCost, 7);
    EXPECT_FLOAT_EQ(c.CameraZoomSpeed, 0.5f);
}

TEST_F(CharacterTemplateTest, ControllerHasTheLiftStatesParametersAndEvents) {
    auto controller = MakeCharacterAnimatorController(1.0f);
    // The two hands' layers, then the versus result's.
    ASSERT_EQ(controller->layers.size(), 3u);
    for (const char* outcome : {"Victory", "Lose"}) {
        ASSERT_NE(controller->FindParameter(outcome), nullptr);
        EXPECT_EQ(controller->FindParameter(outcome)->type, AnimatorControllerParameterType::Trigger);
        ASSERT_NE(controller->layers[2].FindState(outcome), nullptr);
        EXPECT_EQ(controller->layers[2].FindState(outcome)->tag, outcome);
    }
    ASSERT_NE(controller->FindParameter("BicepSpeed"), nullptr);
    EXPECT_EQ(controller->FindParameter("BicepSpeed")->type, AnimatorControllerParameterType::Float);
    for (std::string_view trigger : {names::MainHandTrigger, names::SecondHandTrigger}) {
        const AnimatorControllerParameter* t = controller->FindParameter(trigger);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->type, AnimatorControllerParameterType::Trigger);
        // The flag is found by name: the trigger's name plus this suffix, spelled exactly so.
        // Renaming a trigger therefore renames its flag too.
        const AnimatorControllerParameter* flag =
            controller->FindParameter(std::string(trigger) + "_Avaible");
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->type, AnimatorControllerParameterType::Bool);
    }
    for (int layer = 0; layer < 2; ++layer) {
        const AnimatorState* lift = controller->layers[static_cast<std::size_t>(layer)].FindState("Lift");
        ASSERT_NE(lift, nullptr);
        EXPECT_EQ(lift->tag, "Bicep");
        // The state's playing speed is tied to this float parameter, so setting BicepSpeed changes
        // the pace of lifts on both hand layers.
        EXPECT_EQ(lift->speedParameter, "BicepSpeed");
        ASSERT_EQ(lift->events.size(), 2u);
        // The moment of the lift is listed before its end. The end event carries an index into
        // Hands, which tells the receiver whose animation is over.
        EXPECT_EQ(lift->events[0].functionName, "Lift");
        EXPECT_EQ(lift->events[1].functionName, "AnimFinish");
        // Layer 0 plays Hands[1], layer 1 Hands[0].
        EXPECT_EQ(lift->events[1].intParameter, layer == 0 ? 1 : 0);
    }
}

TEST_F(CharacterTemplateTest, LiftAnimationRaisesTheLiftMomentAndTheEndOnItsHand) {
    CharacterController& c = Make();
    int biceps = 0;
    c.OnBicep += [&] { ++biceps; };
    Animator& anim = *c.animator;
    // Cleared by hand, so that finding it true after the loop proves the end event arrived.
    c.Hands[1].animationsFinished = false;
    anim.SetTrigger(std::string(names::SecondHandTrigger));
    // Read before a frame has run, while the arm is still at rest; the peaks below are measured
    // from here.
    const Vector3 rest = c.Hands[1].HandPoint->position();
    float highestY = rest.y;
    float farthestZ = rest.z;
    for (int frame = 0; frame < 70; ++frame) {
        // 70 frames of 1/64 s make about 1.09 s. The step is a power of two, so adding it up
        // brings no rounding error.
        runtime.Frame(1.0f / 64);
        highestY = std::max(highestY, c.Hands[1].HandPoint->position().y);
        farthestZ = std::max(farthestZ, c.Hands[1].HandPoint->position().z);
    }
    EXPECT_EQ(biceps, 1);
    EXPECT_TRUE(c.Hands[1].animationsFinished);
    // The end event raised on layer 0 carries index 1, so the main hand's flag must stay as it
    // was.
    EXPECT_FALSE(c.Hands[0].animationsFinished);
    EXPECT_GT(highestY, rest.y + 0.2f) << "the arm curls the hand up during the lift";
    EXPECT_GT(farthestZ, rest.z + 0.2f) << "in front of the body, which faces +Z";
    EXPECT_FALSE(anim.GetCurrentAnimatorStateInfo(names::SecondHandLayer).IsTag("Bicep"));
}

// The points the character takes from its model, where the built-in body puts them (local to
// the character root; CameraPosition local to CameraCenter), and how to reach each one.
struct ModelPoint {
    std::string_view name;
    Vector3 builtIn;
    Transform* (*of)(CharacterController&);
};
// The names must equal the model's node names, since the tests look nodes up by them.
// CameraPosition is relative to the centre: (0, 1.2, 0) plus (0, 1.2, 4.6) puts the camera at (0,
// 2.4, 4.6) from the root. A point missing from this table is not covered by the tests below.
const ModelPoint kModelPoints[] = {
    {"CameraCenter", {0, 1.2f, 0}, [](CharacterController& c) { return c.CameraCenter.Get(); }},
    {"CameraPosition", {0, 1.2f, 4.6f}, [](CharacterController& c) { return c.CameraPosition.Get(); }},
    {"MoneySpawnLeft",
     {-0.45f, 1.3f, 0.35f},
     [](CharacterController& c) { return c.MoneySpawnPoints[0].Get(); }},
    {"MoneySpawnRight",
     {0.45f, 1.3f, 0.35f},
     [](CharacterController& c) { return c.MoneySpawnPoints[1].Get(); }},
    {"NameLabel", {0, 2.3f, 0}, [](CharacterController& c) { return &c.UsernameHeader->Text->transform(); }},
};

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class CharacterModelPointsTest : public CharacterTemplateTest {
  protected:
    CharacterModelPointsTest() {
        // The base class has already built the default template by now, so errors logged while
        // making that one are not collected. The lambda holds this and writes to errors, which
        // ties it to the fixture's lifetime.
        Log::SetListener([this](LogLevel level, std::string_view module, std::string_view text) {
            if (level == LogLevel::Error && module == "character") errors.emplace_back(text);
        });
    }
    // Runs before errors is destroyed; a listener left in place would write into a dead fixture at
    // the next logged error.
    ~CharacterModelPointsTest() override { Log::SetListener({}); }

    // A character built from `model`.
    CharacterController& MakeFrom(Model model) {
        // Leaves the new template in characterTemplate, so later calls of Make in the same test
        // use this model too. The model is taken by value, which lets a test pass an altered copy
        // while shipped stays intact.
        CharacterTemplateData data = CharacterTemplateData::Defaults();
        data.model = std::make_shared<const Model>(std::move(model));
        characterTemplate = MakeCharacterTemplate(data);
        return Make();
    }

    // Each point hangs where the built-in body hangs it, at `expected`'s place for its name.
    static void ExpectPlaced(CharacterController& c,
                             const std::function<Vector3(const ModelPoint&)>& expected) {
        for (const ModelPoint& point : kModelPoints) {
            Transform* t = point.of(c);
            // A failed assertion leaves this helper but not the calling test, which carries on
            // with its own checks.
            ASSERT_TRUE(t) << point.name;
            EXPECT_EQ(t->name(), point.name);
            // CameraPosition hangs under the centre so that it orbits with it; the other points
            // hang directly under the root.
            Transform* parent = point.name == "CameraPosition" ? c.CameraCenter.Get() : &c.transform();
            EXPECT_EQ(t->parent(), parent) << point.name;
            EXPECT_TRUE(t->localPosition() == expected(point))
                << point.name << " at " << Text(t->localPosition()) << ", not " << Text(expected(point));
        }
    }

    Model shipped =
        *LoadModel(std::filesystem::path(BQ_SOURCE_ASSETS_DIR) / "models" / "character.glb").model;
    std::vector<std::string> errors;
};

TEST_F(CharacterModelPointsTest, TheShippedModelHoldsThePointsAtTheBuiltInPlaces) {
    CharacterController& c = MakeFrom(shipped);
    ASSERT_EQ(c.Body->gameObject().name, "Body") << "the model's body is used";
    ExpectPlaced(c, [](const ModelPoint& p) { return p.builtIn; });
    EXPECT_TRUE(c.UsernameHeader->Text->gameObject().GetComponent<TextMesh>());
    // The fallback would give the same places, so the empty error list is what shows that the
    // model supplied them. The message is evaluated on failure alone, when errors has a front
    // element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterModelPointsTest, EachPointComesFromTheModel) {
    // Differs from the built-in place of each point in the table, so a point that ignored the
    // model would be noticed.
    const Vector3 elsewhere{0.3f, 1.7f, -0.2f};
    for (const ModelPoint& moved : kModelPoints) {
        SCOPED_TRACE(moved.name);
        Model model = shipped;
        const int node = model.FindNode(moved.name);
        ASSERT_GE(node, 0);
        // One point moves per round and the others must stay, which also catches two points
        // reading each other's node.
        model.nodes[static_cast<std::size_t>(node)].position = elsewhere;
        CharacterController& c = MakeFrom(std::move(model));
        ExpectPlaced(c, [&](const ModelPoint& p) { return p.name == moved.name ? elsewhere : p.builtIn; });
        if (moved.name == "CameraCenter") {
            // With the centre at (0.3, 1.7, -0.2) the camera belongs at (0.3, 2.9, 4.4) from the
            // root: moving the centre carries the camera along although its own node is unchanged.
            const Vector3 camera = c.transform().position() + elsewhere + Vector3{0, 1.2f, 4.6f};
            EXPECT_LT(Vector3::Distance(c.CameraPosition->position(), camera), 1e-5f)
                << "the camera follows its centre, at " << Text(c.CameraPosition->position());
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterModelPointsTest, AModelWithoutThePointsIsLoggedAndTheBuiltInPlacesAreUsed) {
    Model model = shipped;
    model.source = "lean.glb";
    // Renaming hides the nodes from a lookup by name while each node keeps its index in the model.
    for (const ModelPoint& point : kModelPoints)
        model.nodes[static_cast<std::size_t>(model.FindNode(point.name))].name += "Elsewhere";
    CharacterController& c = MakeFrom(std::move(model));
    ASSERT_EQ(c.Body->gameObject().name, "Body") << "the model's body is still used";
    ExpectPlaced(c, [](const ModelPoint& p) { return p.builtIn; });
    // The missing points are gathered into a single message instead of one error each.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "lean.glb: the model has no CameraCenter, CameraPosition, MoneySpawnLeft, MoneySpawnRight, "
              "NameLabel; the built-in places are used");
}

TEST(LiftPoseTest, CurlPeaksHalfWayAndRestsAtTheEnds) {
    EXPECT_FLOAT_EQ(LiftPose::CurlAt(0, 20, 130), 20);
    EXPECT_FLOAT_EQ(LiftPose::CurlAt(0.5f, 20, 130), 130);
    EXPECT_NEAR(LiftPose::CurlAt(1, 20, 130), 20, 1e-4f);
    // Progress beyond 1 is held at 1. Wrapping 1.7 round to 0.7 would leave the arm partly curled.
    EXPECT_NEAR(LiftPose::CurlAt(1.7f, 20, 130), 20, 1e-4f) << "a finished lift holds its last pose";
}

}  // namespace
}  // namespace bq
