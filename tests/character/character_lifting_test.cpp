/*
 * Follows a lift from input to result: a tap, a click or the idle timer starts the animation of a
 * ready hand, and the lift moment later in that animation raises OnBicep and adds the muscle. The
 * tests drive this through a CharacterScene by feeding touches and running frames, or call Click
 * or Bicep directly to skip the input or the animation. Others cover the weights held in the
 * hands, the camera gestures and the floating gain text. Input that is fed takes effect in the
 * next frame, so the order of feeding and running frames matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "character/character_controller.h"
#include "character/lift_object.h"
#include "platform/animation/animator.h"
#include "platform/runtime/transform.h"
#include "scene/character_template.h"
#include "support/character_scene.h"

namespace bq {
namespace {

using testing_support::CharacterScene;
using testing_support::CharacterSceneOptions;
namespace names = CharacterTemplateNames;

const std::string kMainTrigger{names::MainHandTrigger};
const std::string kSecondTrigger{names::SecondHandTrigger};

// A finger that goes down in one frame and up in the next.
void Tap(CharacterScene& scene, Vector2 at = {540, 900}) {
    // Down and up get a frame each, so a tap costs two frames, which tests that count frames must
    // allow for.
    scene.input->feed().TouchDown(0, at);
    scene.Frame();
    scene.input->feed().TouchUp(0, at);
    scene.Frame();
}

std::shared_ptr<LiftObjectData> Weight(CharacterScene& scene, std::size_t index) {
    // A bad index throws from at(), and an item of another type gives null.
    return std::dynamic_pointer_cast<LiftObjectData>(scene.manager->WeightGroup->items.at(index));
}

TEST(Lifting, TapLiftsAndTheLiftMomentAddsTheHeldWeightsGain) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    ASSERT_TRUE(c.InstanciedLiftObject);
    ASSERT_EQ(c.InstanciedLiftObject->ObjectInfo->Id, "Weight 0");
    std::vector<std::int32_t> muscleAtBicep;
    // Records the muscle at the moment of the event, which shows the order of event and gain as
    // well as the number of lifts.
    c.OnBicep += [&] { muscleAtBicep.push_back(c.Muscle()); };
    // Drops anything recorded during setup, so that the list read below belongs to this lift
    // alone.
    scene.haptics->Clear();

    Tap(scene);
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
    EXPECT_EQ(c.Muscle(), 0) << "muscle waits for the lift moment";
    // Enough frames to pass the lift moment, but not a second one: the gain is 3, once.
    scene.Frame(40);
    EXPECT_EQ(c.Muscle(), 3);
    EXPECT_EQ(c.MaxMuscle(), 3);
    EXPECT_EQ(scene.store->GetInt("Muscle", -1), 3);
    EXPECT_EQ(scene.store->GetInt("MaxMuscle", -1), 3);
    EXPECT_EQ(muscleAtBicep, std::vector<std::int32_t>{0}) << "OnBicep runs before the muscle is added";
    EXPECT_EQ(scene.haptics->Take(), std::vector<std::string>{"soft"});

    // The end of the lift frees the hand; MaxMuscle is a record that selling does not lower.
    scene.Frame(30);
    EXPECT_TRUE(c.Hands[0].animationsFinished);
    c.SetMuscle(0);
    EXPECT_EQ(c.MaxMuscle(), 3);
}

TEST(Lifting, MultiplierTruncatesTheGain) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    c.MuscleMultiplier = 1.5f;
    // The fraction is cut off, not rounded to the nearest.
    EXPECT_EQ(Weight(scene, 0)->GetMuscleGain(), 4);  // 1.5 x 3 = 4.5
    c.Click(false);
    scene.Frame(40);
    EXPECT_EQ(c.Muscle(), 4);

    // The opponent lifts by the player's multiplier, not its own.
    CharacterController& opponent = *scene.MakeOpponent();
    // Without its idle lifts, the direct call to Bicep is the opponent's one source of muscle.
    opponent.IdleClickEnabled = false;
    opponent.MuscleMultiplier = 10.0f;
    opponent.ChangeLiftObject(Weight(scene, 0), opponent.Hands[0]);
    opponent.Bicep();
    // Its own multiplier of 10 would have given 30. The player's 1.5 gives 4.
    EXPECT_EQ(opponent.Muscle(), 4);
}

TEST(Lifting, MuscleStopsAtTheTopInsteadOfWrapping) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    c.SetMuscle(std::numeric_limits<std::int32_t>::max() - 1);
    // Called directly, this is the lift moment without the animation. The gain of 3 on one below
    // the limit would overflow, so both the muscle and its record stop at the limit.
    c.Bicep();
    EXPECT_EQ(c.Muscle(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(c.MaxMuscle(), std::numeric_limits<std::int32_t>::max());
}

TEST(Lifting, AHandIsReadyWhenIdleFinishedOrPast95Percent) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    Animator& anim = *c.animator;
    struct Case {
        const char* state;
        float time;
        bool finished;
        bool lifts;
    };
    const Case cases[] = {
        {"Lift", 0.5f, false, false},  // mid-lift: the tap is dropped
        {"Lift", 0.95f, false, false},
        {"Lift", 0.96f, false, true},  // near the end the same tap restarts the lift
        {"Lift", 0.5f, true, true},    // the end was reported
        {"Idle", 0.3f, false, true},   // not in a lift state
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " " + std::to_string(k.time));
        // No frame runs between the cases, so a trigger set by one would still be set in the next.
        anim.ResetTrigger(kMainTrigger);
        anim.Play(k.state, names::MainHandLayer, k.time);
        c.Hands[0].animationsFinished = k.finished;
        c.Click(false);
        EXPECT_EQ(anim.GetBool(kMainTrigger), k.lifts);
        // An accepted click claims the hand by clearing the flag. A dropped one leaves the flag
        // alone.
        EXPECT_EQ(c.Hands[0].animationsFinished, k.lifts ? false : k.finished);
    }
}

TEST(Lifting, LiftSpeedSetsTheAnimationSpeedEvenWhenNoHandIsReady) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    Animator& anim = *c.animator;
    anim.Play("Lift", names::MainHandLayer, 0.5f);
    c.LiftUpgrade->Values = {0.5f};
    c.ExtraTap = 1;
    c.Click(false);
    // The speed is 1 / lift time + ExtraTap, and it is set before any hand is looked for, so a
    // click that starts nothing still speeds up the lift in progress.
    EXPECT_FLOAT_EQ(anim.GetFloat(std::string(names::BicepSpeed)), 3.0f);  // 1 / 0.5 + 1
    EXPECT_FALSE(anim.GetBool(kMainTrigger));
    EXPECT_FALSE(anim.GetBool(kSecondTrigger)) << "the second hand is not available";
}

TEST(Lifting, BothHandsLiftInTurnWithTheFirstHandsGain) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    // The second hand has to be available before the weight changes, because the change fills each
    // available hand.
    c.Hands[1].avaible = true;
    c.ChangeLiftObject(Weight(scene, 0), c.Hands[0]);
    scene.Frame();
    ASSERT_EQ(c.Hands[1].HandPointNonParent->childCount(), 1);

    c.Click(false);
    scene.Frame();
    // The first hand is busy by now, so this click goes to the second one.
    c.Click(false);
    scene.Frame();
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(names::SecondHandLayer).IsTag("Bicep"));
    scene.Frame(40);
    // Two lifts of 3: the second hand earns the same gain as the first.
    EXPECT_EQ(c.Muscle(), 6);
}

TEST(Lifting, TwoFingersNeverLiftAndADragLiftsOnlyWhereItBegan) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    int lifts = 0;
    c.OnBicep += [&] { ++lifts; };

    scene.input->feed().TouchDown(0, {300, 900});
    scene.input->feed().TouchDown(1, {700, 900});
    // Both fingers stay down for 80 frames, long enough for a lift to finish had one started.
    scene.Frame(80);
    scene.input->feed().TouchUp(0, {300, 900});
    scene.input->feed().TouchUp(1, {700, 900});
    scene.Frame();
    EXPECT_EQ(lifts, 0);

    scene.input->feed().TouchDown(0, {300, 900});
    for (int i = 1; i <= 100; ++i) {
        scene.Frame();
        // The move comes after the frame in which the finger began, so the first frame sees a
        // plain touch and lifts. The 300 pixels of dragging after it add nothing.
        scene.input->feed().TouchMove(0, {300.0f + 3 * static_cast<float>(i), 900});
    }
    EXPECT_EQ(lifts, 1);
}

TEST(Lifting, BlockClicksStopsTapsAndTheIdleTimerButNotTheSpeed) {
    CharacterSceneOptions options;
    options.remoteConfig = R"({"idleClickTime": 0.25})";
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    scene.manager->blockClicks = true;
    int lifts = 0;
    c.OnBicep += [&] { ++lifts; };

    Tap(scene);
    // Many times the idle time of 0.25 s, so an idle lift would have shown up.
    scene.Frame(200);
    EXPECT_EQ(lifts, 0);
    EXPECT_FLOAT_EQ(c.idleClickTimer, 0.0f) << "the idle timer pauses";

    // A powerup click still sets the speed and claims the hand, but sets no trigger.
    c.ExtraTap = 1;
    c.Click(false);
    // The normal speed of 1 plus one extra tap.
    EXPECT_FLOAT_EQ(c.animator->GetFloat(std::string(names::BicepSpeed)), 2.0f);
    EXPECT_FALSE(c.animator->GetBool(kMainTrigger));
    // The hand counts as busy although no lift began, because the claim is made before the trigger
    // is held back.
    EXPECT_FALSE(c.Hands[0].animationsFinished);
}

TEST(Lifting, IdleAttemptEveryIdleClickTimePlusOneFrame) {
    CharacterSceneOptions options;
    options.remoteConfig = R"({"idleClickTime": 1.0})";
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    EXPECT_FLOAT_EQ(c.idleClickTime, 1.0f);
    std::vector<int> liftFrames;
    int frame = 0;
    c.OnBicep += [&] { liftFrames.push_back(frame); };
    // The loop variable is the one the handler captured, so each lift records the frame it
    // happened in.
    for (frame = 1; frame <= 400; ++frame) scene.Frame();
    ASSERT_GE(liftFrames.size(), 5u);
    for (std::size_t i = 1; i < liftFrames.size(); ++i) {
        // One second's worth of frames and one more. The time between lifts equals the time
        // between attempts, as each attempt finds the hand ready.
        EXPECT_EQ(liftFrames[i] - liftFrames[i - 1], 65) << "at " << liftFrames[i];
    }

    // A tap does not reset the timer.
    const float before = c.idleClickTimer;
    // The timer must be part way through its run, or the next frame could make it fire and start
    // again instead of adding one frame's time.
    ASSERT_GT(before, 0.0f);
    ASSERT_LT(before, 0.9f);
    scene.input->feed().TouchDown(0, {540, 900});
    scene.Frame();
    EXPECT_FLOAT_EQ(c.idleClickTimer, before + testing_support::kFrame);
}

TEST(Lifting, NotLoadedCharacterNeitherLiftsNorTurnsButStillGrows) {
    CharacterSceneOptions options;
    // A new player has no character loaded until one is created, and that state blocks both taps
    // and the idle timer.
    options.returningPlayer = false;
    options.remoteConfig = R"({"idleClickTime": 0.25})";
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    ASSERT_FALSE(scene.manager->CharacterLoaded);
    int lifts = 0;
    c.OnBicep += [&] { ++lifts; };
    c.SetMuscle(100000);
    Tap(scene);
    scene.Frame(100);
    EXPECT_EQ(lifts, 0);
    // Growth does not wait for the character to load: the scale has eased well away from 1.
    EXPECT_GT(c.transform().localScale().x, 1.5f);
}

TEST(Lifting, OnlyThePlayerReactsToTaps) {
    CharacterScene scene;
    CharacterController& opponent = *scene.MakeOpponent();
    opponent.IdleClickEnabled = false;
    // The opponent holds a weight, so an empty hand is not the reason that it stays still.
    opponent.ChangeLiftObject(Weight(scene, 1), opponent.Hands[0]);
    Tap(scene);
    EXPECT_FALSE(opponent.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
    EXPECT_TRUE(scene.player->animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
}

TEST(LiftObjects, EmptyingTheSecondHandLeavesTheFirst) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    c.Hands[1].avaible = true;
    // Naming the first hand fills the second as well, with its own copy of the same weight.
    c.ChangeLiftObject(Weight(scene, 1), c.Hands[0]);
    scene.Frame();
    // The reference turns false when the object is destroyed, which is how the replacement is
    // detected further down.
    Ref<LiftObject> first = c.InstanciedLiftObject;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ObjectInfo->Id, "Weight 1");
    EXPECT_EQ(c.Hands[0].HandPointNonParent->childCount(), 1);
    EXPECT_EQ(c.Hands[1].HandPointNonParent->childCount(), 1);
    const LiftObject* second =
        c.Hands[1].HandPointNonParent->GetChild(0)->gameObject().GetComponent<LiftObject>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ObjectInfo, Weight(scene, 1)) << "the second hand holds the same kind";

    // Null empties the named hand. For the second hand it must leave InstanciedLiftObject alone,
    // as that refers to the weight in the first.
    c.ChangeLiftObject(nullptr, c.Hands[1]);
    scene.Frame();
    EXPECT_EQ(c.Hands[1].HandPointNonParent->childCount(), 0);
    EXPECT_EQ(c.Hands[0].HandPointNonParent->childCount(), 1);
    EXPECT_EQ(c.InstanciedLiftObject, first);

    // A new weight in the first hand replaces the old copy; the copy sits as the model says.
    c.Hands[1].avaible = false;
    c.ChangeLiftObject(Weight(scene, 0), c.Hands[0]);
    scene.Frame();
    // The old copy is destroyed, not just taken out of the hand.
    EXPECT_FALSE(first);
    ASSERT_EQ(c.Hands[0].HandPointNonParent->childCount(), 1);
    Transform& held = *c.Hands[0].HandPointNonParent->GetChild(0);
    EXPECT_EQ(held.localPosition(), Vector3::zero());
    EXPECT_EQ(held.localScale(), Vector3::one());
    // The second hand is no longer available, so this change did not fill it.
    EXPECT_EQ(c.Hands[1].HandPointNonParent->childCount(), 0);
}

TEST(HandHolders, FollowTheHandWithinTheSizeBoundsAndTheBodyShape) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    c.ObjectSizeMultiplier = 2;
    scene.Frame(2);
    for (const CharacterController::Hand& hand : c.Hands) {
        // The holder is not a child of the hand. It copies position and rotation, so the body's
        // scale does not pass to the weight unbounded.
        EXPECT_EQ(hand.HandPointNonParent->position(), hand.HandPoint->position());
        EXPECT_NEAR(Quaternion::Angle(hand.HandPointNonParent->rotation(), hand.HandPoint->rotation()), 0,
                    0.01f);
        // The hand's world scale is 1 at no muscle: the holder is 1 x 2.
        EXPECT_EQ(hand.HandPointNonParent->localScale(), (Vector3{2, 2, 2}));
        // Body shape 120 puts the hand at its lower rest point.
        EXPECT_EQ(hand.HandPoint->localPosition(), hand.HandPointLower->localPosition());
        // The animator has one such parameter per hand, and it has to match the hand's own flag.
        EXPECT_EQ(c.animator->GetBool(hand.TriggerName + "_Avaible"), hand.avaible);
    }

    // A huge body: the held object grows only up to MaxSizeOfObject; the hand moves out.
    c.transform().SetLocalScale({5, 5, 5});
    c.MuscleScaleBound = {{10, 5.0f, -80}};
    c.SetMuscle(10);
    c.Hands[1].avaible = true;
    scene.Frame(2);
    for (const CharacterController::Hand& hand : c.Hands) {
        // 5 x 2 would be 10, but the bound holds the holder at 6.
        EXPECT_EQ(hand.HandPointNonParent->localScale(), (Vector3{6, 6, 6}));
        EXPECT_EQ(hand.HandPoint->localPosition(), hand.HandPointUpper->localPosition());
        EXPECT_TRUE(c.animator->GetBool(hand.TriggerName + "_Avaible"));
    }
}

// Two fingers at these x positions, then moved to the next ones.
void Pinch(CharacterScene& scene, float fromLeft, float fromRight, float toLeft, float toRight) {
    scene.input->feed().TouchDown(0, {fromLeft, 900});
    scene.input->feed().TouchDown(1, {fromRight, 900});
    // This frame makes the first positions the starting point. The moves are fed but not yet run,
    // so the caller has to run the next frame before checking.
    scene.Frame();
    scene.input->feed().TouchMove(0, {toLeft, 900});
    scene.input->feed().TouchMove(1, {toRight, 900});
}

// Lifts both fingers where they are, so the release frame moves nothing.
void Release(CharacterScene& scene) {
    for (const Touch& touch : scene.input->touches())
        scene.input->feed().TouchUp(touch.fingerId, touch.position);
    scene.Frame();
}

TEST(CameraGestures, PinchMovesTheCameraAlongItsDirectionWithinBounds) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    const Vector3 start = c.CameraPosition->localPosition();

    // Fingers 100 px closer: the camera moves away by 100 x zoom speed camera directions.
    Pinch(scene, 400, 600, 450, 550);
    scene.Frame();
    EXPECT_TRUE(c.zooming);
    // The distance between the fingers goes from 200 to 100 px, and the 100 px difference moves
    // the camera outwards.
    const Vector3 moved = start + c.camDirection * (100 * c.CameraZoomSpeed);
    EXPECT_EQ(c.CameraPosition->localPosition(), moved);
    Release(scene);
    EXPECT_FALSE(c.zooming);

    // Apart by 4 px: too little to count.
    Pinch(scene, 400, 600, 398, 602);
    scene.Frame();
    EXPECT_FALSE(c.zooming);
    EXPECT_EQ(c.CameraPosition->localPosition(), moved);
    Release(scene);

    // A pinch that would leave the bounds (twice the start distance) leaves the camera.
    c.CameraZoomSpeed = 0.01f;
    // From 900 to 500 px. A move past a bound is refused as a whole, not cut down to the bound.
    Pinch(scene, 100, 1000, 300, 800);  // 400 px closer: 4 more distances away
    scene.Frame();
    EXPECT_FALSE(c.zooming);
    EXPECT_EQ(c.CameraPosition->localPosition(), moved);
    Release(scene);

    // Nearer than half the start distance is refused too; just inside it is taken.
    c.CameraPosition->SetLocalPosition(start);
    Pinch(scene, 400, 600, 350, 650);  // 100 px apart: 1 distance nearer
    scene.Frame();
    EXPECT_FALSE(c.zooming);
    EXPECT_EQ(c.CameraPosition->localPosition(), start);
    Release(scene);
    Pinch(scene, 400, 600, 380, 620);  // 40 px: 0.4 nearer
    scene.Frame();
    EXPECT_TRUE(c.zooming);
    // 40 x 0.01 = 0.4, which leaves 0.6 of the start distance, just outside the limit of one half.
    EXPECT_EQ(c.CameraPosition->localPosition(), start - c.camDirection * 0.4f);
}

TEST(CameraGestures, OneFingerDragTurnsTheCameraCentre) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    scene.input->feed().TouchDown(0, {500, 900});
    scene.Frame();
    scene.input->feed().TouchMove(0, {520, 900});
    scene.Frame();
    // The turn is the 20 px of movement times the speed and the frame time.
    const float expected = 20 * c.CameraRotationSpeed * testing_support::kFrame;
    EXPECT_NEAR(c.CameraCenter->localEulerAngles().y, expected, 1e-3f);
    // Moves of 5 px or less do not turn it.
    scene.input->feed().TouchMove(0, {525, 900});
    scene.Frame();
    EXPECT_NEAR(c.CameraCenter->localEulerAngles().y, expected, 1e-3f);
    // The camera point orbits with the centre.
    EXPECT_NEAR(Vector3::Distance(c.CameraPosition->position(), c.CameraCenter->position()),
                c.CameraPosition->localPosition().Magnitude(), 1e-3f);
}

TEST(GainText, CopyFloatsUpTwentyPixelsOverASecondThenGoes) {
    CharacterSceneOptions options;
    options.withHud = true;
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    c.MuscleMultiplier = 1.5f;
    // The copy is added after the existing children, so this count is also its index.
    const int before = scene.hud->childCount();
    c.Click(false);
    // Frames up to the lift moment.
    while (c.Muscle() == 0) scene.Frame();
    EXPECT_EQ(c.Muscle(), 4);
    ASSERT_EQ(scene.hud->childCount(), before + 1);
    Transform& pop = *scene.hud->GetChild(before);
    const Text* text = pop.gameObject().GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    // The text shows the truncated gain that was really added, not 4.5.
    EXPECT_EQ(text->text, "+4");
    EXPECT_TRUE(pop.gameObject().activeSelf());
    EXPECT_FALSE(scene.gainPop->gameObject().activeSelf()) << "the template stays hidden";
    EXPECT_EQ(text->fontSize, 60);
    const Vector3 start = pop.position();
    // Around the screen centre by at most (1080 / 2) x 0.55 = 297 pixels either way.
    EXPECT_LE(std::fabs(start.x - 540), 297.0f);
    EXPECT_LE(std::fabs(start.y - 960), 297.0f);

    Ref<Transform> alive(&pop);
    // About half of the second, so the text is still on its way up.
    scene.Frame(32);
    EXPECT_GT(pop.position().y, start.y);
    EXPECT_LT(pop.position().y, start.y + 20);
    // 65 frames in all, just over the second that the tween takes.
    scene.Frame(33);
    EXPECT_FALSE(alive) << "removed when the tween completes";
}

TEST(Lifting, TapOverAButtonPressesItAndDoesNotLift) {
    CharacterSceneOptions options;
    options.withHud = true;
    CharacterScene scene(options);
    CharacterController& c = *scene.player;
    int clicks = 0;
    scene.button->onClick += [&] { ++clicks; };
    Tap(scene, testing_support::kButtonPoint);
    EXPECT_EQ(clicks, 1) << "the tap is not lost for the button";
    // The press belongs to the button alone: without this rule each use of the interface would
    // also lift the weight.
    EXPECT_FALSE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));

    // Elsewhere the same tap lifts.
    Tap(scene, {540, 1200});
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
    EXPECT_EQ(clicks, 1);
}

TEST(Lifting, MouseClickTapsOnTheDesktopBuildOnly) {
    CharacterScene scene;
    CharacterController& c = *scene.player;
    // On a phone the mouse must not count as a second source of taps.
    scene.runtime.platform = RuntimePlatform::Android;
    scene.input->feed().MouseDown(0, {540, 1200});
    scene.Frame();
    scene.input->feed().MouseUp(0, {540, 1200});
    scene.Frame();
    EXPECT_FALSE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));

    scene.runtime.platform = RuntimePlatform::Desktop;
    scene.input->feed().MouseDown(0, {540, 1200});
    scene.Frame();
    // The same click lifts now, and already on the press: the button has not been released yet.
    EXPECT_TRUE(c.animator->GetCurrentAnimatorStateInfo(names::MainHandLayer).IsTag("Bicep"));
}

}  // namespace
}  // namespace bq
