/*
 * Drives tweens with chosen time steps and compares values, callbacks and handle states with
 * results worked out by hand. The first tests own a bare TweenEngine and call Step themselves;
 * those on the TweenSceneTest fixture go through Runtime.Frame, with the engine that belongs to
 * the run. A tween reads its value through a getter, writes it through a setter, and is followed
 * through a Tween handle that turns inactive once the tween is over. Locals captured by reference
 * must stay alive while the engine is stepped.
 */
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_done.h"

namespace bq {
namespace {

// Frame times in exact binary fractions, so pass boundaries land on frames exactly.
constexpr float kDt = 0.125f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(TweenEngineTest, CallbacksRunInOrderAroundDelayAndLoops) {
    TweenEngine engine;
    float value = 0;
    std::vector<std::string> log;
    int frame = 0;
    auto note = [&](const char* what) { log.push_back(std::to_string(frame) + " " + what); };
    Tween follow;
    Tween t = engine.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
                  .SetDelay(0.25f)
                  .SetLoops(2)
                  .OnStart([&] { note("start"); })
                  .OnUpdate([&] { note("update"); })
                  .OnStepComplete([&] { note("step"); })
                  .OnComplete([&] {
                      note("complete");
                      // Made during the step: joins at the next one.
                      follow = engine.To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 0.25f)
                                   .SetEase(Ease::Linear)
                                   .OnStart([&] { note("follow start"); });
                  });
    // The 0.25 s delay is used up exactly at frame 2, so the tween starts there with no time
    // played. Each pass of 0.5 s then takes four frames, ending at frames 6 and 10. At the inner
    // boundary the step callback comes before the update; at the very end the order is update,
    // step, complete.
    for (frame = 1; frame <= 10; ++frame) {
        engine.Step(kDt, kDt);
        if (frame == 4) {
            EXPECT_FLOAT_EQ(value, 7.5f);  // half way, out-quad by default
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"2 start", "2 update", "3 update", "4 update", "5 update",
                                             "6 step", "6 update", "7 update", "8 update", "9 update",
                                             "10 update", "10 step", "10 complete"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(follow.IsActive());
    // The loop left frame at 11. Starting from 10, the new tween has played half of its 0.25 s
    // after this step and stands at 5.
    engine.Step(kDt, kDt);
    EXPECT_EQ(log.back(), "11 follow start");
    EXPECT_FLOAT_EQ(value, 5.0f);
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;  // from 10 to 30
};

// A range of 10 to 30 makes the expected value 10 + 20 * eased progress: OutCubic at 0.5 gives 1 -
// 0.5^3 = 0.875, so 27.5. The start other than zero shows that it is added in as well.
TEST(TweenEngineTest, EasingsBlendFromANonZeroStart) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 15.0f},         {Ease::OutQuad, 0.5f, 25.0f},
        {Ease::InQuad, 0.5f, 15.0f},          {Ease::InOutQuad, 0.25f, 12.5f},
        {Ease::OutCubic, 0.5f, 27.5f},        {Ease::InOutSine, 0.25f, 12.928932f},
        {Ease::InOutSine, 0.75f, 27.071068f}, {Ease::OutBounce, 0.5f, 25.3125f},
        {Ease::OutBounce, 0.2f, 16.05f},      {Ease::InBounce, 0.5f, 14.6875f},
        {Ease::OutBack, 0.5f, 31.753950f},  // overshoots the end on the way
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
        TweenEngine engine;
        float value = 10;
        engine.To([&] { return value; }, [&](float v) { value = v; }, 30.0f, 1.0f).SetEase(c.ease);
        // The tween lasts one second, so the step length equals the progress.
        engine.Step(c.t, c.t);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        engine.Step(1.0f, 1.0f);
        EXPECT_EQ(value, 30.0f);
    }
    // Walks the enum by number up to InOutBounce, so an ease numbered after it would go unchecked
    // here. NaN has to give 0, which keeps a bad time from reaching the value.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(Easing::Name(static_cast<Ease>(e)));
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), NAN), 0.0f);
    }
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each step of 0.25 s of a 0.5 s linear tween 0 -> 1
};

// A step that lands on an inner boundary already shows the next pass: Restart reads 0 at 0.5 s,
// not 1. With Yoyo an odd count ends at 1 and an even one back at 0. Each row has one step more
// than the tween needs, to show that the value stays and completion runs once.
TEST(TweenEngineTest, RestartAndYoyoLoops) {
    const LoopCase cases[] = {
        {"restart 3", 3, LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"yoyo 3", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {"yoyo 2", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {"single", 1, LoopType::Yoyo, {0.5f, 1.0f, 1.0f}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        float value = 0;
        int passes = 0, completions = 0;
        engine.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++passes; })
            .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            engine.Step(0.25f, 0.25f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(passes, c.loops);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(engine.activeCount(), 0);
    }

    // One long step plays every pass boundary, keeping the direction of the pass it ends in.
    TweenEngine engine;
    float value = 0;
    int passes = 0;
    Tween forever = engine.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnStepComplete([&] { ++passes; });
    // 10.375 s is 20.75 passes: 20 boundaries are crossed and pass 20, counted from 0, runs
    // forward, giving 0.75. Another 0.25 s makes 21.25, a quarter into a backward pass, which is
    // 0.75 again.
    engine.Step(10.375f, 10.375f);
    EXPECT_EQ(passes, 20);
    EXPECT_FLOAT_EQ(value, 0.75f);
    engine.Step(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);  // now on its way back (pass 21)
    EXPECT_TRUE(forever.IsActive());

    // A step spanning millions of passes plays only the last thousand boundaries or so.
    int pulses = 0;
    float pulse = 0;
    engine.To([&] { return pulse; }, [&](float v) { pulse = v; }, 1.0f, 1e-6f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++pulses; });
    engine.Step(10.0f, 10.0f);
    EXPECT_GE(pulses, 1000);
    EXPECT_LE(pulses, 1002);
    // The length 1e-6 isn't exact in binary, so after about ten million passes only the range of
    // the value can be relied on.
    EXPECT_TRUE(pulse >= 0.0f && pulse <= 1.0f) << pulse;
}

TEST(TweenEngineTest, ZeroDurationCompletesAtOnceWithoutNaN) {
    // Negative and NaN lengths are taken as zero: the tween waits for the first step, then runs
    // start, update and complete within it.
    for (float duration : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(duration);
        TweenEngine engine;
        float value = 2;
        std::vector<std::string> log;
        Tween t = engine.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, duration)
                      .SetEase(Ease::OutBounce)
                      .OnStart([&] { log.push_back("start"); })
                      .OnUpdate([&] { log.push_back("update"); })
                      .OnComplete([&] { log.push_back("complete"); });
        EXPECT_TRUE(t.IsActive());
        engine.Step(kDt, kDt);
        EXPECT_EQ(value, 5.0f);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete"}));
        EXPECT_FALSE(t.IsActive());
    }
    TweenEngine engine;
    float value = 2;
    engine.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 0.0f).SetLoops(2, LoopType::Yoyo);
    engine.Step(0.0f, 0.0f);  // even a frame of no time finishes it
    EXPECT_EQ(value, 2.0f);   // there and back
    EXPECT_EQ(engine.activeCount(), 0);
}

// A scene with two objects and the run's own engine, stepped through whole frames.
class TweenSceneTest : public testing::Test {
  protected:
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) runtime.Frame(dt);
    }
    // Declared before a and b because their initialisers use its scene, and members are
    // initialised in order of declaration.
    Runtime runtime;
    GameObject* a = runtime.scene().CreateObject("A");
    GameObject* b = runtime.scene().CreateObject("B");
};

TEST_F(TweenSceneTest, MovesAndScalesTransformsOnTheRunsEngine) {
    a->transform().SetPosition({1, 2, 3});
    Tween move = Tween::Move(a->transform(), {5, 2, 3}, 0.5f).SetEase(Ease::Linear);
    Tween local = Tween::Scale(b->transform(), 3.0f, 0.5f).SetEase(Ease::Linear);
    Tween up = Tween::MoveLocal(b->transform(), {0, 20, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    EXPECT_EQ(&TweenEngine::Of(runtime), runtime.Find<TweenEngine>());
    // Two frames make 0.25 s, half of each tween: x goes from 1 to 3 on its way to 5, and the
    // scale from 1 to 2.
    Frames(2);
    ExpectNear(a->transform().position(), {3, 2, 3});
    ExpectNear(b->transform().localScale(), {2, 2, 2});
    ExpectNear(b->transform().localPosition(), {0, 10, 0});
    Frames(2);
    ExpectNear(a->transform().position(), {5, 2, 3});
    ExpectNear(b->transform().localPosition(), {0, 20, 0});
    EXPECT_FALSE(move.IsActive() || local.IsActive() || up.IsActive());
}

TEST_F(TweenSceneTest, KillTargetStopsOnlyThatTargetsTweens) {
    int completions = 0;
    Tween::Move(a->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween other = Tween::Move(b->transform(), {8, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(4);
    TweenEngine& engine = TweenEngine::Of(runtime);
    EXPECT_EQ(engine.KillTarget(&a->transform()), 2);
    EXPECT_FALSE(engine.IsTweening(&a->transform()));
    Frames(8);
    ExpectNear(a->transform().position(), {4, 0, 0});  // left where it was
    EXPECT_EQ(completions, 1);                         // only b's ran to its end
    EXPECT_FALSE(other.IsActive());

    // Completing jumps to the end and runs the completion; a tween that never ends just stops.
    Tween::Move(a->transform(), {-1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween forever = Tween::Scale(a->transform(), 5.0f, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(1);
    // Both tweens count as killed, but only the finite one completes, so completions goes from 1
    // to 2.
    EXPECT_EQ(engine.KillTarget(&a->transform(), true), 2);
    ExpectNear(a->transform().position(), {-1, 0, 0});
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenSceneTest, TimeScaleZeroFreezesScaledTweensOnly) {
    runtime.time().timeScale = 0;
    Tween::Move(a->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween run on unscaled time, so it keeps moving while timeScale is
    // 0.
    Tween::Move(b->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(2);
    ExpectNear(a->transform().position(), {0, 0, 0});
    ExpectNear(b->transform().position(), {0.5f, 0, 0});
    runtime.time().timeScale = 1;
    Frames(2);
    ExpectNear(a->transform().position(), {0.5f, 0, 0});
}

TEST_F(TweenSceneTest, DestroyedTargetStopsQuietly) {
    int calls = 0;
    Tween t =
        Tween::Move(a->transform(), {1, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    float alpha = 0;
    auto* c = b->AddComponent<Component>();
    Tween fade = Tween::To(
        *c, [&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(calls, 1);
    runtime.scene().Destroy(a);
    // Only the component goes, not b itself: a tween ends with whatever target it was given.
    runtime.scene().Destroy(c);
    Frames(1);  // removed at the end of this frame: this step still ran
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(t.IsActive() == false && fade.IsActive() == false);
    // 1.25 s is longer than the whole tween, so a late update or completion would show up in
    // calls.
    Frames(10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TweenEngine::Of(runtime).activeCount(), 0);
}

TEST_F(TweenSceneTest, BlendableScalesAddUpAndPunchReturnsToStart) {
    Transform& t = a->transform();
    // Each blendable tween adds only its own change since the last step instead of writing a whole
    // scale. After 0.5 s the first has added 0.05 and the second stands at its peak of 0.2, hence
    // 1.25. After 1 s the second has taken its 0.2 back and the first has added 0.1, hence 1.1.
    Tween::BlendableScaleBy(t, {0.1f, 0.1f, 0.1f}, 1.0f).SetEase(Ease::Linear);
    Tween::BlendableScaleBy(t, {0.2f, 0.2f, 0.2f}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(4);
    ExpectNear(t.localScale(), Vector3::one() * 1.25f);
    t.SetLocalScale(t.localScale() + Vector3(0, 1, 0));  // the game's own change is kept
    Frames(4);
    ExpectNear(t.localScale(), {1.1f, 2.1f, 1.1f});

    struct PunchCase {
        int vibrato;
        float elasticity;
        bool dipsBelowStart;
    };
    for (PunchCase c : {PunchCase{10, 1.0f, true}, PunchCase{10, 0.0f, false}, PunchCase{1, 0.5f, false}}) {
        SCOPED_TRACE(c.vibrato);
        Transform& p = b->transform();
        p.SetLocalScale({2, 2, 2});
        Tween punch = Tween::PunchScale(p, {0.5f, 0.5f, 0.5f}, 0.5f, c.vibrato, c.elasticity);
        float highest = 2, lowest = 2;
        while (punch.IsActive()) {
            // Small frames, about 120 for the 0.5 s punch, sample the curve finely enough to catch
            // its peak at 2.5.
            runtime.Frame(1.0f / 240.0f);
            highest = std::max(highest, p.localScale().x);
            lowest = std::min(lowest, p.localScale().x);
        }
        EXPECT_NEAR(highest, 2.5f, 0.01f);
        // The margin of 0.01 keeps rounding from counting as a dip. Of the three cases, only
        // vibrato 10 with elasticity 1 swings below the start.
        EXPECT_EQ(lowest < 1.99f, c.dipsBelowStart) << lowest;
        EXPECT_EQ(p.localScale(), Vector3(2, 2, 2));
    }
}

// Waits for a tween from a timed sequence and notes the frame it resumed in.
class Waiter : public Component {
  public:
    // Set before the routine starts, because TweenDone is built from it when the body runs.
    Tween tween;
    int resumedFrame = 0;
    Routine Wait() {
        co_await TweenDone(tween);
        resumedFrame = runtime().time().frameCount;
    }
};

TEST_F(TweenSceneTest, RoutineWaitsForTweenDone) {
    auto* w = a->AddComponent<Waiter>();
    w->tween = Tween::Scale(b->transform(), 2.0f, 0.5f);
    w->StartRoutine(w->Wait());
    Frames(4);  // completes in the tween stage of frame 4
    // The routine doesn't resume in the frame the tween ends; it goes on in the next one.
    EXPECT_EQ(w->resumedFrame, 0);
    Frames(1);
    EXPECT_EQ(w->resumedFrame, 5);

    // Already over: goes straight on. A handle of an engine that is gone reads as over.
    Tween stale;
    {
        TweenEngine gone;
        stale = gone.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
    // Setters on a dead handle still return something to chain on, so callers need no check first.
    stale.SetEase(Ease::Linear).Kill(true);  // inert, no crash
    w->tween = stale;
    w->StartRoutine(w->Wait());
    EXPECT_EQ(w->resumedFrame, 5);
}

}  // namespace
}  // namespace bq
