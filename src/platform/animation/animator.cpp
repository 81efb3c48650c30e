/*
 * Plays an animation controller on a scene object by passing calls on to a state machine and
 * raising the events each step passes. The machine is reached through Machine(), which binds it to
 * the current controller. Advance collects the events of a step and hands them one by one to
 * Deliver. Handlers may destroy the animator or call back into it, so both methods work on local
 * lists and keep testing a Ref to themselves.
 */
#include "platform/animation/animator.h"

#include <utility>

#include "platform/animation/animator_system.h"
#include "platform/runtime/log.h"
#include "platform/runtime/ref.h"

namespace bq {

AnimatorStateMachine& Animator::Machine() const {
    // The controller field is public and has no setter, so comparing pointers on each call is how
    // a swap is noticed.
    if (machine_.controller() != controller) machine_.Bind(controller);
    return machine_;
}

void Animator::Register() {
    // Awake and OnEnable both call this; the flag keeps the animator from being registered twice.
    if (registered_) return;
    registered_ = true;
    AnimatorSystem::Of(runtime()).Register(*this);
}

void Animator::Awake() {
    Register();
    Machine();
}

void Animator::OnEnable() {
    Register();
    // The first enable skips the reset, which would otherwise wipe parameters set before it.
    if (wasDisabled_ && !keepAnimatorStateOnDisable) Machine().Reset();
    wasDisabled_ = false;
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

int Animator::AddEventHandler(std::string functionName, EventHandler handler) {
    // Ids count up from 1, so 0 can stand for "nothing added", and removing id 0 has no effect.
    if (!handler) return 0;
    handlers_.push_back({++lastHandlerId_, std::move(functionName), std::move(handler)});
    return lastHandlerId_;
}

void Animator::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](const NamedHandler& h) { return h.id == id; });
}

void Animator::SetTrigger(std::string_view parameter) {
    Machine().SetTrigger(parameter);
}
void Animator::ResetTrigger(std::string_view parameter) {
    Machine().ResetTrigger(parameter);
}
void Animator::SetBool(std::string_view parameter, bool value) {
    Machine().SetBool(parameter, value);
}
bool Animator::GetBool(std::string_view parameter) const {
    return Machine().GetBool(parameter);
}
void Animator::SetBool(const AnimatorParameter& parameter, bool value) {
    Machine().SetBool(parameter, value);
}
bool Animator::GetBool(const AnimatorParameter& parameter) const {
    return Machine().GetBool(parameter);
}
void Animator::SetFloat(std::string_view parameter, float value) {
    Machine().SetFloat(parameter, value);
}
float Animator::GetFloat(std::string_view parameter) const {
    return Machine().GetFloat(parameter);
}
void Animator::SetInteger(std::string_view parameter, int value) {
    Machine().SetInteger(parameter, value);
}
int Animator::GetInteger(std::string_view parameter) const {
    return Machine().GetInteger(parameter);
}
bool Animator::HasParameter(std::string_view parameter) const {
    return Machine().HasParameter(parameter);
}

const AnimatorStateInfo& Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return Machine().CurrentStateInfo(layer);
}

int Animator::layerCount() const {
    return Machine().layerCount();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Machine().Play(state, layer, normalizedTime);
}

void Animator::Rebind() {
    Machine().Reset();
}

void Animator::Advance(float seconds) {
    AnimatorStateMachine& m = Machine();
    if (!m.controller()) return;
    // 0.02 seconds at speed 1.5 step the machine by 0.03; at speed 0 or below it still steps, by 0
    // seconds.
    float factor = speed > 0.0f ? speed : 0.0f;
    fired_.clear();
    m.Step(seconds * factor, fired_);
    if (fired_.empty()) return;
    // Handlers may advance this animator again (or destroy it): work on a list of our own.
    std::vector<AnimatorStateMachine::FiredEvent> events;
    // The swap leaves fired_ empty, so a nested Advance can fill it without disturbing the loop
    // below.
    events.swap(fired_);
    Ref<Animator> self(this);
    for (const auto& f : events) {
        if (!self) return;
        Deliver(f.event);
    }
    if (self && fired_.empty()) {
        events.clear();
        fired_.swap(events);  // keep the capacity for the next frame
    }
}

void Animator::Deliver(const AnimationEvent& event) {
    Ref<Animator> self(this);
    // Read before the call, because a handler may empty the action or destroy the animator.
    bool heard = !OnAnimationEvent.empty();
    OnAnimationEvent.Invoke(event);
    if (!self) return;
    // Copies, so a handler that adds or removes handlers (or destroys the animator) is safe.
    std::vector<EventHandler> matching;
    for (const NamedHandler& h : handlers_) {
        if (h.functionName == event.functionName) matching.push_back(h.fn);
    }
    // A handler removed during this loop still gets this event, and one added now first hears the
    // next.
    for (const EventHandler& fn : matching) {
        if (!self) return;
        fn(event);
    }
    // The insert comes last in the test, so only unheard names are recorded; its second value is
    // true just the first time.
    if (!heard && matching.empty() && unheard_.insert(event.functionName).second) {
        Log::Warning("animation",
                     "animator on \"" + name() + "\": event \"" + event.functionName + "\" has no handler");
    }
}

}  // namespace bq
