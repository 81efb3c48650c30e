#pragma once
// The component that plays an animation controller on a scene object.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/animation_event.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/animator_state_machine.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"

namespace bq {

// Which clock an animator follows.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: the game sets parameters (triggers, bools,
// floats, ints) and asks for the current state of a layer; the animation stage (frame stage
// 6) advances it and raises the events passed, in the order passed, after the whole step:
// first OnAnimationEvent, then the handlers registered for the event's function name (the way
// an engine calls that method on the object's components). An event nobody listens to is
// logged once per name. Parameter calls made before the first frame, even before Awake, act
// on the controller already; a controller swapped at run time starts over from its defaults.
class Animator : public Component {
  public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    // Designer fields.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  // factor on every layer's playback; 0 pauses, negative reads as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Off: becoming active again starts over (default states, parameters at defaults).
    bool keepAnimatorStateOnDisable = false;

    // Every event raised, before the named handlers.
    Action<const AnimationEvent&> OnAnimationEvent;
    // Runs `handler` for events whose function name is `functionName`; the id removes it.
    int AddEventHandler(std::string functionName, EventHandler handler);
    void RemoveEventHandler(int id);

    // Unknown names and wrong types are logged once and ignored (getters give false / 0).
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;
    // The same through a kept lookup, for flags written or read every frame.
    void SetBool(const AnimatorParameter& parameter, bool value);
    bool GetBool(const AnimatorParameter& parameter) const;

    // The state a layer is in; `valid` is false for a layer that does not exist.
    // The record holds until the controller changes; read it again for a later frame.
    const AnimatorStateInfo& GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const;
    // Transitions are instant, so a layer is never between two states.
    bool IsInTransition(int /*layer*/) const { return false; }
    // Jumps into a state without transitions (layer -1: the first layer that has it).
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // Starts over: default states, parameters at their defaults.
    void Rebind();

    // Advances by `seconds` of its clock (times speed) and raises the events passed. The
    // animation stage calls it; tests may too.
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct NamedHandler {
        int id;
        std::string functionName;
        EventHandler fn;
    };

    // The state machine, bound to the current controller.
    AnimatorStateMachine& Machine() const;
    void Register();
    void Deliver(const AnimationEvent& event);

    mutable AnimatorStateMachine machine_;
    std::vector<AnimatorStateMachine::FiredEvent> fired_;
    std::vector<NamedHandler> handlers_;
    std::unordered_set<std::string> unheard_;
    int lastHandlerId_ = 0;
    bool registered_ = false;
    bool wasDisabled_ = false;
};

}  // namespace bq
