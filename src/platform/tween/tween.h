#pragma once
// The handle through which game code builds and steers one tween.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/easing.h"

namespace bq {

class Object;
class Transform;
class TweenEngine;

// How a tween with several loops runs them: each pass from the start again, or there and back.
enum class LoopType { Restart, Yoyo };

// A handle to one tween of a TweenEngine, and the factories that make tweens on scene objects:
//
//   Tween::Move(icon.transform(), target, 0.4f).SetDelay(0.2f).OnComplete([&] { ... });
//
// The factories find the engine of the target's runtime. A tween runs from the next tween
// stage (frame stage 5) on; the setters configure it until then, and calling them later is
// allowed but only affects what has not happened yet. A tween stops by itself, quietly (no
// completion), once its target object is destroyed. Copies name the same tween; a handle
// whose tween has ended, or a default one, is inert: setters do nothing, IsActive is false.
class Tween {
  public:
    using Callback = std::function<void()>;

    Tween() = default;

    // World position of a transform.
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween MoveLocal(Transform& target, Vector3 to, float duration);
    // Local scale of a transform.
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    // Adds `by` to the local scale over the duration, by changes relative to the current scale
    // every step, so several of them (and other writers) on one transform add up.
    static Tween BlendableScaleBy(Transform& target, Vector3 by, float duration);
    // Shakes the local scale by `punch` and back to where it was: `vibrato` swings per second
    // (at least two in all), each swing back reaching `elasticity` (0..1) of the one before.
    static Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // Values read and written through functions. `target` is the scene object (or component,
    // or transform) the values belong to: the tween stops when it is destroyed and
    // KillTarget(&target) finds it. The engine is the target's runtime's.
    static Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    static Tween To(Object& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color to, float duration);

    Tween& SetEase(Ease ease);       // default Ease::OutQuad
    Tween& SetDelay(float seconds);  // before the start; default 0
    // Number of passes (1, the default, is one pass; -1 repeats until killed). Each pass lasts
    // the duration; with Yoyo, 2 loops go there and back once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time, unaffected by timeScale (default: scaled game time).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value (Move, MoveLocal, Scale and To tweens).
    Tween& SetRelative(bool relative = true);
    // What KillTarget finds this tween by; the factories set it to their target.
    Tween& SetTarget(const void* target);
    // The tween stops, quietly, once this object is destroyed; the factories link their target.
    Tween& SetLink(Object& object);

    // Callbacks; each setter replaces the one before. OnStart runs once, when the delay is
    // over; OnUpdate after every step that changed the values; OnStepComplete at the end of each
    // pass; OnComplete once at the end of the last pass, after the final values are set.
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);

    // Created and neither finished nor killed (a tween waiting out its delay is active).
    bool IsActive() const;
    // Stops the tween. With complete, it first jumps to its final values and runs its
    // completion, unless it loops forever (it has no end, so it just stops).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    uint64_t id() const { return id_; }
    bool operator==(const Tween& other) const { return engine_ == other.engine_ && id_ == other.id_; }

  private:
    friend class TweenEngine;
    Tween(TweenEngine* engine, std::weak_ptr<const void> token, uint64_t id)
        : engine_(engine), token_(std::move(token)), id_(id) {}
    TweenEngine* engine() const { return token_.expired() ? nullptr : engine_; }
    template <class F>
    Tween& Edit(F&& edit);

    TweenEngine* engine_ = nullptr;
    std::weak_ptr<const void> token_;  // expires with the engine, so an old handle never dangles
    uint64_t id_ = 0;
};

}  // namespace bq
