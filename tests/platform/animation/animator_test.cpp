/*
 * Drives an animator as a game would, inside a Runtime stepped frame by frame, and checks when its
 * events arrive, which clock moves it and what happens when a handler destroys its object. The
 * fixture puts the animator on one object beside a component that writes its own hooks to a
 * journal. In the first test the event handlers write to that journal too, so its order shows the
 * animation stage running between Update and LateUpdate. A trigger set in Update therefore takes
 * effect within the same frame.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_system.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {
namespace {

// A power of two, so adding up frames brings no rounding: 32 frames make exactly 0.5 s and 64
// exactly 1 s, and the tests below name those exact frames.
constexpr float kDt = 1.0f / 64.0f;

// A lift on layer 0 ("Lift" half way, "AnimFinish" with the hand index at the end) and a
// looping idle it returns to.
std::shared_ptr<AnimatorController> LiftController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Character";
    c->AddTrigger("Lift").AddFloat("BicepSpeed", 1);
    AnimatorControllerLayer& layer = c->AddLayer("Hand");
    AnimatorState& idle = layer.AddState("Idle");
    idle.loop = true;
    idle.AddTransition("Lift").AddCondition(AnimatorConditionMode::If, "Lift");
    AnimatorState& lift = layer.AddState("Lift", 1.0f);
    lift.tag = "Bicep";
    lift.speedParameter = "BicepSpeed";
    lift.AddEvent("Lift", 0.5f).AddEvent("AnimFinish", 1.0f, 1);
    lift.AddTransition("Idle").SetExitTime(1.0f);
    return c;
}

// Notes its per-frame hooks, so tests can see where in the frame events arrive.
class FrameNotes : public Component {
  public:
    // Belongs to the fixture and is used without a null check, so it must be set before the first
    // frame runs.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        journal->push_back("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class AnimatorTest : public testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderrThreshold(LogLevel::Error);
        hero = runtime.scene().CreateObject("Hero");
        animator = hero->AddComponentWith<Animator>([](Animator& a) { a.controller = LiftController(); });
        notes = hero->AddComponentWith<FrameNotes>([this](FrameNotes& n) { n.journal = &journal; });
    }
    // The log threshold is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { Log::SetStderrThreshold(LogLevel::Info); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(kDt);
    }

    Runtime runtime;
    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    FrameNotes* notes = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AnimatorTest, EventsArriveInTheAnimationStageAtTheirTime) {
    animator->OnAnimationEvent +=
        [&](const AnimationEvent& e) { journal.push_back("any " + e.functionName); };
    animator->AddEventHandler("Lift", [&](const AnimationEvent&) { journal.push_back("Lift"); });
    animator->AddEventHandler("AnimFinish", [&](const AnimationEvent& e) {
        journal.push_back("AnimFinish " + std::to_string(e.intParameter));
    });
    // The trigger is set in the first frame's Update, ahead of the animation stage, so the lift
    // already plays 1/64 s in frame 1 and stands at frame / 64 from then on.
    notes->onUpdate = [&] {
        if (runtime.time().frameCount == 1) animator->SetTrigger("Lift");
    };
    std::vector<float> fill;
    for (int frame = 1; frame <= 64; ++frame) {
        journal.clear();
        Frames(1);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        if (frame == 32) {
            EXPECT_EQ(journal, (std::vector<std::string>{"Update", "any Lift", "Lift", "LateUpdate"}));
        } else if (frame == 64) {
            EXPECT_EQ(journal,
                      (std::vector<std::string>{"Update", "any AnimFinish", "AnimFinish 1", "LateUpdate"}));
            EXPECT_TRUE(info.IsName("Idle"));
        } else {
            EXPECT_EQ(journal.size(), 2u) << frame;
            EXPECT_TRUE(info.IsTag("Bicep")) << frame;
            EXPECT_FLOAT_EQ(info.normalizedTime, frame * kDt);
        }
    }

    // Twice the speed through the float parameter, or through the animator's own speed.
    for (auto faster : {std::function<void()>([&] { animator->SetFloat("BicepSpeed", 2); }),
                        std::function<void()>([&] { animator->speed = 2; })}) {
        // Both speeds return to 1 first, so each round doubles just one of them. The lift moment
        // then comes at frame 16, as 16 * 2 / 64 = 0.5.
        animator->SetFloat("BicepSpeed", 1);
        animator->speed = 1;
        faster();
        animator->SetTrigger("Lift");
        int liftFrame = 0;
        for (int frame = 1; frame <= 32 && !liftFrame; ++frame) {
            journal.clear();
            Frames(1);
            if (journal.size() > 2 && journal[2] == "Lift") liftFrame = frame;
        }
        EXPECT_EQ(liftFrame, 16);
        // Plays the second half of the lift, so the next round's trigger finds the hand idle
        // again.
        Frames(16);
    }
}

TEST_F(AnimatorTest, FollowsItsClockAndItsObjectsActiveState) {
    animator->SetTrigger("Lift");
    Frames(8);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);

    runtime.time().timeScale = 0;
    Frames(8);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
    // Unscaled time ignores the zero time scale, so these 8 frames add 8 / 64 and take the lift
    // from 0.125 to 0.25.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(8);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    runtime.time().timeScale = 1;
    animator->updateMode = AnimatorUpdateMode::Normal;

    hero->SetActive(false);
    Frames(8);
    // Setting this while the object is already inactive is early enough to keep the state. The 8
    // inactive frames add nothing and the 8 active ones add 0.125, giving 0.375.
    animator->keepAnimatorStateOnDisable = true;
    hero->SetActive(true);
    Frames(8);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);

    animator->SetFloat("BicepSpeed", 3);
    // Without the flag, switching the object off and on starts over: the default state plays and
    // the parameter returns to the controller's 1, not the 3 just set.
    animator->keepAnimatorStateOnDisable = false;
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetFloat("BicepSpeed"), 1.0f);
    EXPECT_EQ(AnimatorSystem::Of(runtime).size(), 1u);
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectEndsTheDeliverySafely) {
    std::vector<std::string> lines;
    Log::SetListener([&](LogLevel, std::string_view module, std::string_view text) {
        if (module == "animation") lines.emplace_back(text);
    });
    auto c = std::make_shared<AnimatorController>();
    AnimatorState& pulse = c->AddLayer("Base").AddState("Pulse", 0.25f);
    pulse.loop = true;
    // Both events share one moment, so they are due in the same delivery, "Beat" first.
    pulse.AddEvent("Beat", 0.5f).AddEvent("Unheard", 0.5f);
    animator->controller = c;  // swapped at run time: plays the new one from its start
    Frames(64);                // 1 s: four passes, one warning per event name
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pulse"));

    int beats = 0;
    // Destroys the animator's object from inside its own delivery. "Unheard" is due at the same
    // moment and counts into the same variable, so a count of 1 shows that the rest of the
    // delivery was dropped.
    animator->AddEventHandler("Beat", [&](const AnimationEvent&) {
        ++beats;
        runtime.scene().DestroyImmediate(hero);
    });
    animator->AddEventHandler("Unheard", [&](const AnimationEvent&) { ++beats; });
    Frames(32);
    EXPECT_EQ(beats, 1);
    EXPECT_EQ(AnimatorSystem::Of(runtime).size(), 0u);
    Log::SetListener({});
}

}  // namespace
}  // namespace bq
