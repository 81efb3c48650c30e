#pragma once
// The data of an animation controller: parameters, layers, states, transitions and events.
// Authored in code by the scene assembly (the character's controller) and shared, read-only,
// by every Animator that plays it. Nothing here runs; AnimatorStateMachine plays it.

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_event.h"

namespace bq {

// The kinds of value a parameter holds; a trigger is a bool that the transition it fires clears.
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// A parameter the game sets and transitions test, with its value at start.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a trigger or a bool; Greater, Less, Equals and NotEqual compare a float or
// an int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a transition; all of a transition's conditions must hold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A way out of a state (or out of any state of a layer) into another. It fires when all its
// conditions hold and, with an exit time, once the source state's normalised time reaches
// exitTime (for a looping state: on every pass, at the same fraction). Transitions are instant:
// the destination starts at normalised time 0 in the same step, with the rest of the step's
// time. A trigger that a fired transition tests is consumed.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions: may restart the state it is in

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter,
                                          float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

// One state of a layer: a timeline of `length` seconds played at speed × the speed parameter.
struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1;            // seconds of one pass at speed 1; at least 1 ms is used
    float speed = 1;             // constant factor; negative plays as 0
    std::string speedParameter;  // float parameter multiplying speed; empty for none
    bool loop = false;
    std::vector<AnimationEvent> events;
    // Deques so that references handed out by the builders stay valid while more are added.
    std::deque<AnimatorStateTransition> transitions;

    AnimatorState& AddEvent(std::string functionName, float normalizedTime, int intParameter = 0) {
        AnimationEvent e;
        e.functionName = std::move(functionName);
        e.time = normalizedTime;
        e.intParameter = intParameter;
        events.push_back(std::move(e));
        return *this;
    }
    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destinationState = std::move(destination);
        return transitions.back();
    }
};

// A layer: its own current state, played independently of the other layers; the parameters
// are shared by all layers.
struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::deque<AnimatorStateTransition> anyStateTransitions;

    AnimatorState& AddState(std::string stateName, float length = 1) {
        states.push_back({});
        states.back().name = std::move(stateName);
        states.back().length = length;
        return states.back();
    }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destinationState = std::move(destination);
        return anyStateTransitions.back();
    }
    const AnimatorState* FindState(std::string_view stateName) const;
};

// An animation controller asset: parameters with defaults and the layers' state machines.
class AnimatorController {
  public:
    std::string name;  // used in log lines about bad data
    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorController& AddTrigger(std::string parameter);
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    AnimatorController& AddFloat(std::string parameter, float defaultValue = 0);
    AnimatorController& AddInteger(std::string parameter, int defaultValue = 0);
    AnimatorControllerLayer& AddLayer(std::string layerName);

    const AnimatorControllerParameter* FindParameter(std::string_view parameter) const;

  private:
    AnimatorControllerParameter& AddParameter(std::string parameter, AnimatorControllerParameterType type);
};

}  // namespace bq
