#pragma once
// Playback of an AnimatorController without any scene or clock: the parameter values, each
// layer's current state and time, the transitions and the events passed. The Animator
// component owns one and feeds it time; tests drive it directly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/animation/animation_event.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"

namespace bq {

// A parameter's name, with where the bound controller keeps it: looked up at its first use
// after each Bind instead of at every call, for the flags the game writes and reads every
// frame. Behaves as the name itself would (unknown names and wrong types logged once).
class AnimatorParameter {
  public:
    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        stamp_ = 0;
    }

  private:
    friend class AnimatorStateMachine;
    std::string name_;
    mutable std::uint64_t stamp_ = 0;  // the bind the index belongs to; 0: none yet
    mutable int index_ = -1;           // in that bind's parameters; -1: it has none of this name
};

// The live state of one played controller. A step advances every layer in index order; in a
// layer, transitions are instant and taken in time order, so one long step plays exactly what
// many short ones would: each event fires once per pass it is passed (a looping state crossed
// twice fires its events twice), events at the moment a state is left fire before it is left,
// and the next state gets the rest of the step. Bad controller data (unknown states or
// parameters, conditions that do not fit their parameter) is logged once when bound and the
// offending transition is left out.
class AnimatorStateMachine {
  public:
    // An event passed during a step, and the layer it was passed on.
    struct FiredEvent {
        AnimationEvent event;
        int layer = 0;
    };

    AnimatorStateMachine();

    // Plays this controller from the start (parameters at their defaults, every layer in its
    // default state at time 0); null unbinds.
    void Bind(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Back to the start without rebinding.
    void Reset();

    // Advances by `seconds` of playback (already multiplied by the animator's own speed),
    // appending the events passed, in the order they were passed, to `fired`.
    void Step(float seconds, std::vector<FiredEvent>& fired);

    // Parameter access by name. A name the controller does not have, or of another type, is
    // logged once and changes nothing (getters then give false / 0); the setters return
    // whether they set something.
    bool SetTrigger(std::string_view parameter);
    bool ResetTrigger(std::string_view parameter);
    bool SetBool(std::string_view parameter, bool value);
    bool SetFloat(std::string_view parameter, float value);
    bool SetInteger(std::string_view parameter, int value);
    bool GetBool(std::string_view parameter) const;  // triggers read as set / not set
    float GetFloat(std::string_view parameter) const;
    int GetInteger(std::string_view parameter) const;
    bool HasParameter(std::string_view parameter) const;
    // The same through a kept lookup.
    bool SetBool(const AnimatorParameter& parameter, bool value);
    bool GetBool(const AnimatorParameter& parameter) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // The state a layer is in, read afresh at each call; the reference holds until the next
    // Bind (a later call for the same state updates the same record).
    const AnimatorStateInfo& CurrentStateInfo(int layer) const;
    // Jumps a layer (or, with layer -1, the first layer that has the state) into a state at a
    // normalised time, without transitions; false when there is no such state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);

  private:
    struct Param {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        int param = 0;
        float threshold = 0;
    };
    struct Transition {
        int destination = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        double exitTime = 1;
        bool fromAnyState = false;
        bool canTransitionToSelf = false;
    };
    struct State {
        const AnimatorState* data = nullptr;
        // What CurrentStateInfo reports: the names, made once (game code asks for them every
        // frame), and the time and speed written into it at each call.
        mutable AnimatorStateInfo info;
        double length = 1;
        int speedParam = -1;
        // The last rate Rate worked out and what it came from: most steps play at the rate the
        // last one did, and the division is the slow part of a step.
        mutable bool rateKnown = false;
        mutable float rateSpeed = 0;
        mutable double rateMultiplier = 0;
        mutable double rate = 0;
        std::vector<AnimationEvent> events;  // sorted by time, times clamped to [0,1]
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultState = -1;
        int current = -1;
        double time = 0;  // normalised; double so hours of a looping idle keep frame precision
        // Nothing has played since the state was entered, so events at exactly the current
        // time are still to fire.
        bool fresh = true;
    };

    int FindParam(std::string_view parameter, bool (*accepts)(AnimatorControllerParameterType),
                  const char* kind) const;
    int FindParam(const AnimatorParameter& parameter, bool (*accepts)(AnimatorControllerParameterType),
                  const char* kind) const;
    // Index of a parameter called `name`, or -1.
    int IndexOf(std::string_view name) const;
    // Logs (once) why a parameter was not found at index (-1: none of that name); gives -1.
    int Refuse(int index, std::string_view parameter, const char* kind) const;
    void Warn(const std::string& key, const std::string& text) const;
    bool CompileTransition(const AnimatorStateTransition& source,
                           const std::unordered_map<std::string, int>& stateIndex, const std::string& where,
                           bool fromAnyState, Transition& out) const;
    bool Holds(const Transition& t) const;
    double Rate(const State& s) const;
    double SecondsToExit(const Layer& layer, const State& s, const Transition& t, double rate,
                         double& point) const;
    void StepLayer(int index, double seconds, std::vector<FiredEvent>& fired);
    // Plays layer's current state from its time up to normalised time `to`, firing the events passed.
    void PlayUpTo(int index, double to, std::vector<FiredEvent>& fired);
    void Enter(Layer& layer, int state, double normalizedTime);

    std::shared_ptr<const AnimatorController> controller_;
    // New at every Bind: the parameters' kept indexes belong to one bind.
    std::uint64_t bindStamp_;
    std::vector<Param> params_;
    std::vector<std::string> paramNames_;  // few enough that a scan beats hashing
    std::vector<Layer> layers_;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace bq
