// Per-frame cost of the tween engine and of animation playback at the counts a busy screen
// reaches (a sale flies ten icons, pulsing buttons, two characters with two hands each).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/animator_state_machine.h"
#include "platform/tween/tween_engine.h"

namespace bq {
namespace {

void BM_TweenEngineStep(benchmark::State& state) {
    TweenEngine engine;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& v : values) {
        engine.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenEngineStep)->Arg(16)->Arg(256);

void BM_AnimatorStateMachineStep(benchmark::State& state) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Lift").AddFloat("BicepSpeed", 2);
    for (const char* name : {"Hand0", "Hand1"}) {
        AnimatorControllerLayer& layer = c->AddLayer(name);
        AnimatorState& idle = layer.AddState("Idle");
        idle.loop = true;
        idle.AddTransition("Lift").AddCondition(AnimatorConditionMode::If, "Lift");
        AnimatorState& lift = layer.AddState("Lift", 1.0f);
        lift.tag = "Bicep";
        lift.speedParameter = "BicepSpeed";
        lift.AddEvent("Lift", 0.5f).AddEvent("AnimFinish", 1.0f);
        lift.AddTransition("Idle").SetExitTime(1.0f);
    }
    std::vector<AnimatorStateMachine> machines(static_cast<std::size_t>(state.range(0)));
    for (auto& m : machines) m.Bind(c);
    std::vector<AnimatorStateMachine::FiredEvent> fired;
    int frame = 0;
    for (auto _ : state) {
        fired.clear();
        for (auto& m : machines) {
            // Tapping as fast as the auto-click powerup: a new lift every few frames.
            if (++frame % 7 == 0) m.SetTrigger("Lift");
            m.Step(1.0f / 60.0f, fired);
        }
        benchmark::DoNotOptimize(fired.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorStateMachineStep)->Arg(2)->Arg(64);

}  // namespace
}  // namespace bq
