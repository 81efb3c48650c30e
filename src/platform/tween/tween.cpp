/*
 * Forwards the static tween factories and the handle's own calls to a TweenEngine. Transform
 * tweens reach the engine through the target's game object, scene and runtime; value tweens accept
 * any Object and first have to find out which kind it is. Animation itself is left to the engine:
 * this code picks the engine, passes the arguments on and ties value tweens to their target.
 * IsActive and Kill go through the handle's engine() check.
 */
#include "platform/tween/tween.h"

#include <string>
#include <typeinfo>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tween_engine.h"

namespace bq {
namespace {

// The run a scene object belongs to; null for objects that are not in a scene.
Runtime* RuntimeOf(Object& object) {
    // The casts test the object's dynamic type, since each kind reaches its runtime by a different
    // path. Another kind of Object needs a line here before value tweens can run on it.
    if (auto* t = dynamic_cast<Transform*>(&object)) return &t->gameObject().scene().runtime();
    if (auto* g = dynamic_cast<GameObject*>(&object)) return &g->scene().runtime();
    if (auto* c = dynamic_cast<Component*>(&object)) return &c->runtime();
    return nullptr;
}

TweenEngine& EngineOf(Transform& target) {
    return TweenEngine::Of(target.gameObject().scene().runtime());
}

// Shared body of the four To overloads, with T being float, Vector2, Vector3 or Color.
template <class T>
Tween ValueTween(Object& target, std::function<T()> getter, std::function<void(T)> setter, T to,
                 float duration) {
    Runtime* runtime = RuntimeOf(target);
    if (!runtime) {
        Log::Error("tween", std::string("value tween on an object outside any scene (") +
                                typeid(target).name() + "); nothing is tweened");
        // The default handle is inert, so a caller can go on chaining setters and callbacks
        // without checking for failure; none of the callbacks will run.
        return {};
    }
    // SetTarget lets KillTarget find the tween, and SetLink stops it once the target is destroyed.
    // Without the link, the getter and setter could run on after the object they capture is gone.
    return TweenEngine::Of(*runtime)
        .To(std::move(getter), std::move(setter), to, duration)
        .SetTarget(&target)
        .SetLink(target);
}

}  // namespace

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    return EngineOf(target).Move(target, to, duration);
}

Tween Tween::MoveLocal(Transform& target, Vector3 to, float duration) {
    return EngineOf(target).MoveLocal(target, to, duration);
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    return EngineOf(target).Scale(target, to, duration);
}

// A single number scales the three axes alike, through the same engine call as the vector
// overload.
Tween Tween::Scale(Transform& target, float to, float duration) {
    return EngineOf(target).Scale(target, Vector3(to, to, to), duration);
}

Tween Tween::BlendableScaleBy(Transform& target, Vector3 by, float duration) {
    return EngineOf(target).BlendableScaleBy(target, by, duration);
}

Tween Tween::PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    return EngineOf(target).PunchScale(target, punch, duration, vibrato, elasticity);
}

// The getter and setter types choose the overload. Both functions are moved on, so whatever they
// capture must stay valid as long as the tween runs.
Tween Tween::To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    return ValueTween<float>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tween::To(Object& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                Vector2 to, float duration) {
    return ValueTween<Vector2>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tween::To(Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 to, float duration) {
    return ValueTween<Vector3>(target, std::move(getter), std::move(setter), to, duration);
}

Tween Tween::To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                float duration) {
    return ValueTween<Color>(target, std::move(getter), std::move(setter), to, duration);
}

// engine() gives null for a default handle and once the engine's token has expired, so the stored
// engine pointer is not followed after the engine is gone. In both cases the tween counts as
// inactive.
bool Tween::IsActive() const {
    TweenEngine* e = engine();
    return e && e->IsActive(*this);
}

// Does nothing when the handle has no live engine, so an old handle can be killed again.
// Complete() comes through here with `complete` set to true.
void Tween::Kill(bool complete) {
    if (TweenEngine* e = engine()) e->Kill(*this, complete);
}

}  // namespace bq
