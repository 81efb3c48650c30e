#pragma once
// Advances the animators of one run in the animation stage.

#include <cstddef>
#include <vector>

#include "platform/runtime/ref.h"

namespace bq {

class Animator;
class Runtime;

// The animators of one run, advanced once per frame in the animation stage (frame stage 6),
// in the order they first woke up. Animators made during the pass (by an event handler) wait
// for the next one; destroyed ones drop out; inactive or disabled ones hold still.
class AnimatorSystem {
  public:
    // The run's system, provided as a service and hooked into the animation stage on first use.
    static AnimatorSystem& Of(Runtime& runtime);

    void Register(Animator& animator);
    void Step(float deltaTime, float unscaledDeltaTime);
    std::size_t size() const { return animators_.size(); }

  private:
    std::vector<Ref<Animator>> animators_;
    bool stepping_ = false;
};

}  // namespace bq
