#pragma once
// The tweens of one run, advanced once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_channel.h"

namespace bq {

class Runtime;
class Transform;

// Every tween of one run. The runtime's tween stage (frame stage 5) steps it once per frame:
// tweens advance in creation order and run their callbacks there. Tweens made while a step
// runs (in a callback) join at the next step, so a completion that starts the next tween
// hands over cleanly; kills during a step take effect at once. A step longer than a whole
// pass (or several) plays every pass boundary in order, so loops and callbacks never skip.
class TweenEngine {
  public:
    TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    // The run's engine, provided as a service and hooked into the tween stage on first use.
    static TweenEngine& Of(Runtime& runtime);

    // The factories behind Tween's, for code that holds the engine.
    Tween Move(Transform& target, Vector3 to, float duration);
    Tween MoveLocal(Transform& target, Vector3 to, float duration);
    Tween Scale(Transform& target, Vector3 to, float duration);
    Tween BlendableScaleBy(Transform& target, Vector3 by, float duration);
    Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    // Unbound value tweens: no target, no link (set them on the handle when there is one).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
             float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    // A tween of any channel; negative or NaN durations count as 0 (done on its first step).
    Tween Create(std::unique_ptr<TweenChannel> channel, float duration);

    // Advances every tween by the frame's scaled or real seconds, as each tween asks.
    void Step(float deltaTime, float unscaledDeltaTime);

    bool IsActive(const Tween& tween) const;
    void Kill(const Tween& tween, bool complete = false);
    // Kills every tween whose target is `target` (see Kill for complete); returns how many.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int activeCount() const;

  private:
    friend class Tween;
    struct Entry;

    Entry* Find(uint64_t id) const;
    Tween Handle(const Entry& entry) const;
    Tween Bind(Tween tween, Transform& target);
    void Advance(Entry& entry, float dt);
    void Begin(Entry& entry);
    void Finish(Entry& entry);
    void ApplyPass(Entry& entry, int pass, float fraction);
    void Stop(Entry& entry, bool complete);
    static bool Alive(const Entry& entry);

    std::vector<std::unique_ptr<Entry>> tweens_;
    std::vector<std::unique_ptr<Entry>> joining_;  // created since the last step began
    std::shared_ptr<const void> token_;
    uint64_t lastId_ = 0;
    bool stepping_ = false;
};

}  // namespace bq
