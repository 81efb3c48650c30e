#include "platform/animation/animator_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {
namespace {

// One hand as the character plays it: an idle loop, a lift tagged "Bicep" whose speed follows
// "BicepSpeed", the lift moment half way and the end event at the end, back to idle at the end.
std::shared_ptr<AnimatorController> HandController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Hand";
    c->AddTrigger("Lift").AddBool("Lift_Avaible", true).AddFloat("BicepSpeed", 1);
    AnimatorControllerLayer& layer = c->AddLayer("Main");
    AnimatorState& idle = layer.AddState("Idle", 2.0f);
    idle.loop = true;
    idle.AddTransition("Lift").AddCondition(AnimatorConditionMode::If, "Lift");
    AnimatorState& lift = layer.AddState("Lift", 1.0f);
    lift.tag = "Bicep";
    lift.speedParameter = "BicepSpeed";
    lift.AddEvent("Lift", 0.5f).AddEvent("AnimFinish", 1.0f, 1);
    lift.AddTransition("Idle").SetExitTime(1.0f);
    return c;
}

std::vector<std::string> Names(const std::vector<AnimatorStateMachine::FiredEvent>& fired) {
    std::vector<std::string> names;
    for (const auto& f : fired) names.push_back(f.event.functionName);
    return names;
}

// Steps in exact binary fractions so frame times are exact.
constexpr float kDt = 1.0f / 64.0f;

struct SpeedCase {
    float speed;
    int liftFrame;    // frame (1-based, counting the one the trigger was set in) of the lift moment
    int finishFrame;  // frame of the end event, after which the hand is idle again
};

TEST(AnimatorStateMachineTest, EventsFireInTheFrameTheirTimeIsReachedAtEachSpeed) {
    for (SpeedCase c : {SpeedCase{1.0f, 32, 64}, SpeedCase{2.0f, 16, 32}, SpeedCase{0.5f, 64, 128}}) {
        SCOPED_TRACE(c.speed);
        AnimatorStateMachine m;
        m.Bind(HandController());
        m.SetFloat("BicepSpeed", c.speed);
        m.SetTrigger("Lift");
        std::vector<AnimatorStateMachine::FiredEvent> fired;
        int liftFrame = 0, finishFrame = 0;
        for (int frame = 1; frame <= 200 && !finishFrame; ++frame) {
            fired.clear();
            m.Step(kDt, fired);
            for (const auto& f : fired) {
                int& at = f.event.functionName == "Lift" ? liftFrame : finishFrame;
                EXPECT_EQ(at, 0) << f.event.functionName << " fired twice";
                at = frame;
                if (f.event.functionName == "AnimFinish") {
                    EXPECT_EQ(f.event.intParameter, 1);
                }
            }
            if (!finishFrame) {
                EXPECT_TRUE(m.CurrentStateInfo(0).IsTag("Bicep")) << frame;
            }
        }
        EXPECT_EQ(liftFrame, c.liftFrame);
        EXPECT_EQ(finishFrame, c.finishFrame);
        AnimatorStateInfo info = m.CurrentStateInfo(0);
        EXPECT_TRUE(info.IsName("Idle"));
        EXPECT_TRUE(info.IsName("Main.Idle"));
        EXPECT_FALSE(info.IsTag("Bicep"));
    }
}

TEST(AnimatorStateMachineTest, TriggerIsConsumedByTheTransitionItFires) {
    AnimatorStateMachine m;
    m.Bind(HandController());
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    m.SetTrigger("Lift");
    EXPECT_TRUE(m.GetBool("Lift"));
    m.Step(0.25f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Lift"));
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FALSE(m.GetBool("Lift"));

    // No transition out of the lift tests the trigger, so it waits, set, until the lift has
    // returned to idle; idle then takes it in the same step, with the rest of the step's time.
    m.SetTrigger("Lift");
    m.Step(0.5f, fired);
    EXPECT_TRUE(m.GetBool("Lift"));
    fired.clear();
    m.Step(0.5f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"AnimFinish"}));
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Lift"));
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FALSE(m.GetBool("Lift"));

    // A reset trigger fires nothing.
    m.Step(1.0f, fired);
    m.SetTrigger("Lift");
    m.ResetTrigger("Lift");
    m.Step(0.25f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Idle"));
}

TEST(AnimatorStateMachineTest, ExitTimeReturnsToIdleWithTheRestOfTheStep) {
    AnimatorStateMachine m;
    m.Bind(HandController());
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    m.SetTrigger("Lift");
    m.Step(0.75f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"Lift"}));
    fired.clear();
    m.Step(0.75f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"AnimFinish"}));
    AnimatorStateInfo info = m.CurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // 0.5 s of the step were left for the 2 s idle loop.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    // One step longer than the whole lift plays all of it, in order.
    fired.clear();
    m.SetTrigger("Lift");
    m.Step(1.5f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"Lift", "AnimFinish"}));
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorStateMachineTest, LargeStepFiresALoopedEventOncePerPass) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState& spin = c->AddLayer("Base").AddState("Spin", 1.0f);
    spin.loop = true;
    spin.AddEvent("Start", 0.0f).AddEvent("Half", 0.5f);
    AnimatorStateMachine m;
    m.Bind(c);
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    m.Step(0.3f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"Start"}));  // the entry moment counts
    fired.clear();
    m.Step(1.3f, fired);  // 0.3 -> 1.6: crosses 0.5, 1.0 and 1.5
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"Half", "Start", "Half"}));
    EXPECT_NEAR(m.CurrentStateInfo(0).normalizedTime, 1.6f, 1e-5f);
    fired.clear();
    m.Step(0.4f, fired);  // lands exactly on 2.0: fires there, and not again next step
    m.Step(0.1f, fired);
    EXPECT_EQ(Names(fired), (std::vector<std::string>{"Start"}));
}

TEST(AnimatorStateMachineTest, LayersPlayIndependentlyAndShareParameters) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Left").AddTrigger("Right").AddTrigger("Both");
    for (const char* hand : {"Left", "Right"}) {
        AnimatorControllerLayer& layer = c->AddLayer(hand);
        layer.AddState("Idle").AddTransition("Lift").AddCondition(AnimatorConditionMode::If, hand);
        layer.states.front().AddTransition("Lift").AddCondition(AnimatorConditionMode::If, "Both");
        AnimatorState& lift = layer.AddState("Lift", 1.0f);
        lift.tag = "Bicep";
        lift.AddTransition("Idle").SetExitTime(1.0f);
    }
    AnimatorStateMachine m;
    m.Bind(c);
    ASSERT_EQ(m.layerCount(), 2);
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    m.SetTrigger("Right");
    m.Step(0.5f, fired);
    EXPECT_FALSE(m.CurrentStateInfo(0).IsTag("Bicep"));
    EXPECT_TRUE(m.CurrentStateInfo(1).IsTag("Bicep"));
    m.SetTrigger("Left");
    m.Step(0.25f, fired);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(1).normalizedTime, 0.75f);
    m.Step(0.5f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsTag("Bicep"));
    EXPECT_FALSE(m.CurrentStateInfo(1).IsTag("Bicep"));

    // A trigger both layers test is consumed by the first layer that fires on it.
    m.Step(1.0f, fired);
    m.SetTrigger("Both");
    m.Step(0.1f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsTag("Bicep"));
    EXPECT_FALSE(m.CurrentStateInfo(1).IsTag("Bicep"));
    EXPECT_FALSE(m.CurrentStateInfo(2).valid);
}

TEST(AnimatorStateMachineTest, ConditionsOnExitTimeAnyStateAndSpeed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Done").AddFloat("Speed", 1).AddTrigger("Victory").AddInteger("Mood", 0);
    AnimatorControllerLayer& layer = c->AddLayer("Base");
    AnimatorState& pose = layer.AddState("Pose", 1.0f);
    pose.speedParameter = "Speed";
    pose.AddTransition("Rest").SetExitTime(0.5f).AddCondition(AnimatorConditionMode::If, "Done");
    layer.AddState("Rest").AddTransition("Pose").AddCondition(AnimatorConditionMode::Greater, "Mood", 2);
    layer.AddState("Cheer", 1.0f).tag = "Win";
    layer.AddAnyStateTransition("Cheer").AddCondition(AnimatorConditionMode::If, "Victory");
    AnimatorStateMachine m;
    m.Bind(c);
    std::vector<AnimatorStateMachine::FiredEvent> fired;

    m.SetFloat("Speed", 0);
    m.Step(1.0f, fired);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).speedMultiplier, 0.0f);
    m.SetFloat("Speed", 1);
    m.Step(0.75f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Pose"));  // past the exit time, condition false
    m.SetBool("Done", true);
    m.Step(0.01f, fired);  // a state that does not loop keeps its exit open
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Rest"));

    m.SetInteger("Mood", 2);
    m.Step(0.1f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Rest"));
    m.SetInteger("Mood", 3);
    m.Step(0.1f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("Pose"));

    m.SetTrigger("Victory");
    m.Step(0.5f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsTag("Win"));
    // Without canTransitionToSelf the any-state transition does not restart the state.
    m.SetTrigger("Victory");
    m.Step(0.25f, fired);
    EXPECT_FLOAT_EQ(m.CurrentStateInfo(0).normalizedTime, 0.75f);
    EXPECT_TRUE(m.GetBool("Victory"));
}

TEST(AnimatorStateMachineTest, BadDataIsLoggedOnceAndLeftOut) {
    std::vector<std::string> lines;
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetListener([&](LogLevel level, std::string_view module, std::string_view text) {
        if (level == LogLevel::Warning && module == "animation") lines.emplace_back(text);
    });
    auto c = std::make_shared<AnimatorController>();
    c->name = "Broken";
    c->AddTrigger("Go").AddFloat("Speed");
    AnimatorControllerLayer& layer = c->AddLayer("Base");
    layer.defaultState = "Missing";
    AnimatorState& a = layer.AddState("A", 0.0f);  // zero length must not divide by zero
    a.loop = true;
    a.AddEvent("Late", 3.0f);
    a.AddTransition("Nowhere").AddCondition(AnimatorConditionMode::If, "Go");
    a.AddTransition("B").AddCondition(AnimatorConditionMode::If, "Unknown");
    a.AddTransition("B").AddCondition(AnimatorConditionMode::Greater, "Go", 1);
    a.AddTransition("B");  // neither conditions nor exit time
    layer.AddState("B");
    AnimatorStateMachine m;
    m.Bind(c);
    EXPECT_EQ(lines.size(), 6u);
    for (const std::string& line : lines) EXPECT_NE(line.find("Broken"), std::string::npos) << line;

    std::vector<AnimatorStateMachine::FiredEvent> fired;
    m.SetTrigger("Go");
    m.Step(0.0105f, fired);
    EXPECT_TRUE(m.CurrentStateInfo(0).IsName("A"));
    EXPECT_EQ(fired.size(), 10u);  // "Late" clamped to the end of each 1 ms pass
    EXPECT_FALSE(m.SetTrigger("Nope"));
    EXPECT_FALSE(m.SetTrigger("Nope"));
    EXPECT_FALSE(m.SetBool("Speed", true));
    EXPECT_EQ(m.GetFloat("Nope"), 0.0f);
    EXPECT_EQ(lines.size(), 8u);
    Log::SetListener({});
    Log::SetStderrThreshold(LogLevel::Info);
}

// A kept lookup is only good for the bind it was made in: each step binds one of these
// controllers (the flag at another place, absent, or of another type), on one of two machines,
// and sets the flag through the same kept parameter; the names must show exactly what setting
// it by name would have.
TEST(AnimatorStateMachineTest, KeptParameterLookupsFollowEachBind) {
    Log::SetStderrThreshold(LogLevel::Error);
    auto make = [](std::vector<std::pair<std::string, bool>> params) {
        auto c = std::make_shared<AnimatorController>();
        for (const auto& [name, isBool] : params) {
            if (isBool) {
                c->AddBool(name, false);
            } else {
                c->AddFloat(name, 0);
            }
        }
        c->AddLayer("Base").AddState("Idle");
        return c;
    };
    const auto second = make({{"Other", true}, {"Flag", true}});
    const auto first = make({{"Flag", true}, {"Other", true}});
    const auto without = make({{"Other", true}});
    const auto asFloat = make({{"Other", true}, {"Flag", false}});
    struct Step {
        std::shared_ptr<AnimatorController> controller;  // bound before the set (null: kept)
        int machine;
        bool value;
        bool set;  // SetBool's answer
    };
    const Step steps[] = {
        {second, 0, true, true},   {nullptr, 0, false, true}, {first, 0, true, true},
        {without, 0, true, false}, {asFloat, 0, true, false}, {second, 1, true, true},
        {first, 0, true, true},    {nullptr, 1, false, true}, {nullptr, 0, false, true},
    };
    AnimatorStateMachine machines[2];
    const AnimatorParameter flag("Flag");
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << n++);
        AnimatorStateMachine& m = machines[step.machine];
        if (step.controller) m.Bind(step.controller);
        EXPECT_EQ(m.SetBool(flag, step.value), step.set);
        EXPECT_EQ(m.GetBool(flag), step.set && step.value);
        EXPECT_EQ(m.GetBool("Flag"), step.set && step.value);
        EXPECT_FALSE(m.GetBool("Other"));  // only the flag's own place was written
    }
    AnimatorParameter renamed("Flag");
    machines[0].SetBool(renamed, true);
    renamed.SetName("Other");
    EXPECT_TRUE(machines[0].SetBool(renamed, true));
    EXPECT_TRUE(machines[0].GetBool("Other"));
    Log::SetStderrThreshold(LogLevel::Info);
}

}  // namespace
}  // namespace bq
