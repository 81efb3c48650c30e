#include "platform/animation/animator_system.h"

#include <memory>

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"

namespace bq {

AnimatorSystem& AnimatorSystem::Of(Runtime& runtime) {
    if (AnimatorSystem* system = runtime.Find<AnimatorSystem>()) return *system;
    auto system = std::make_shared<AnimatorSystem>();
    runtime.Provide<AnimatorSystem>(system);
    std::weak_ptr<AnimatorSystem> weak = system;
    AnimatorSystem* stepped = system.get();
    Runtime* owner = &runtime;
    // Only Of() provides it, once, and nothing removes it: whether it is still there is a look
    // at the count, not a lock (two atomic updates) every frame.
    runtime.AddStageHandler(FrameStage::Animation, [weak, stepped, owner] {
        if (!weak.expired()) stepped->Step(owner->time().deltaTime, owner->time().unscaledDeltaTime);
    });
    return *system;
}

void AnimatorSystem::Register(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Step(float deltaTime, float unscaledDeltaTime) {
    if (stepping_) return;
    stepping_ = true;
    // Indexes over the count at the start: handlers may register new animators meanwhile.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    stepping_ = false;
}

}  // namespace bq
