/*
 * Plays an animator controller: Bind turns the asset's names into indices and drops what cannot be
 * played, Reset loads the defaults and enters each layer's default state, and Step moves every
 * layer forward and appends the events it passes. The game steers it between steps through the
 * parameter setters and Play. Layers keep their own state and time but share one set of parameter
 * values, and they are stepped in order, so a trigger consumed by a lower layer is already clear
 * when a higher one looks at it. Bad data and bad calls are logged once per binding and otherwise
 * tolerated.
 */
#include "platform/animation/animator_state_machine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/unique_stamp.h"

namespace bq {
namespace {

constexpr const char* kModule = "animation";
// Shortest state length used, so a zero-length state cannot divide by zero.
constexpr double kMinLength = 0.001;
// Transitions one layer may take in one step; more means states that hand over to each other
// without time passing (a designer's loop), which would otherwise never end.
constexpr int kMaxHops = 16;
// Passes of a looping state whose events one step fires; a step longer than this is a stall,
// and replaying thousands of lifts would only flood the game.
constexpr double kMaxPasses = 64;
// The cost of an exit point that is not reached at the current rate. StepLayer starts its search
// from this value and compares strictly, so such a transition is not chosen.
constexpr double kNever = std::numeric_limits<double>::infinity();

bool IsTrigger(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Trigger;
}
bool IsBool(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Bool;
}
bool IsBoolOrTrigger(AnimatorControllerParameterType t) {
    return IsBool(t) || IsTrigger(t);
}
bool IsFloat(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Float;
}
bool IsInt(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Int;
}

// Holds relies on this check having been made at bind time: for bools and triggers it treats every
// mode other than If as IfNot.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Trigger:
        case AnimatorControllerParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorControllerParameterType::Float:
        case AnimatorControllerParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    return false;
}

}  // namespace

// The key, not the text, decides whether a message is a repeat, so calls made every frame with the
// same mistake log one line. Bind clears the keys, and each new binding can warn again.
void AnimatorStateMachine::Warn(const std::string& key, const std::string& text) const {
    if (!warned_.insert(key).second) return;
    std::string owner = controller_ && !controller_->name.empty() ? controller_->name : "(unnamed)";
    Log::Warning(kModule, "controller \"" + owner + "\": " + text);
}

AnimatorStateMachine::AnimatorStateMachine() : bindStamp_(NewUniqueStamp()) {}

// The order matters: controller_ is set first because Warn reads its name, parameters come before
// states because speed parameters and conditions are stored as indices into them, and Reset comes
// last because it fills in the values. A null controller leaves no parameters and no layers.
void AnimatorStateMachine::Bind(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // A new stamp makes every AnimatorParameter handle look its index up again; an index cached
    // under the former controller could name a different parameter now.
    bindStamp_ = NewUniqueStamp();
    params_.clear();
    paramNames_.clear();
    layers_.clear();
    warned_.clear();
    if (!controller_) return;

    for (const AnimatorControllerParameter& p : controller_->parameters) {
        if (p.name.empty() ||
            std::find(paramNames_.begin(), paramNames_.end(), p.name) != paramNames_.end()) {
            Warn("param:" + p.name,
                 "parameter \"" + p.name + "\" is empty or repeated; the first one is used");
            continue;
        }
        // paramNames_ and params_ run in parallel: one index serves both. The values pushed here
        // are placeholders until Reset.
        paramNames_.push_back(p.name);
        params_.push_back({p.type, 0, 0, false});
    }

    for (const AnimatorControllerLayer& sourceLayer : controller_->layers) {
        Layer layer;
        layer.name = sourceLayer.name;
        std::unordered_map<std::string, int> stateIndex;
        for (const AnimatorState& source : sourceLayer.states) {
            std::string where = "state \"" + sourceLayer.name + "." + source.name + "\"";
            // The index is the place the state is about to take. A repeated name keeps the first
            // index, but the state is still added, so later states keep the same positions as in
            // the asset.
            if (!stateIndex.emplace(source.name, static_cast<int>(layer.states.size())).second) {
                Warn("dup:" + where, where + " is repeated; transitions lead to the first one");
            }
            State state;
            // Points into the asset, which controller_ keeps alive for as long as these layers
            // exist.
            state.data = &source;
            state.info.name = source.name;
            state.info.fullPathName = sourceLayer.name + "." + source.name;
            state.info.tag = source.tag;
            // Rate divides by this length. Zero and negative lengths become 0.001 s, and NaN or
            // infinity becomes 1 s.
            state.length = std::isfinite(source.length) ? std::max<double>(source.length, kMinLength) : 1.0;
            if (!source.speedParameter.empty()) {
                auto it = std::find(paramNames_.begin(), paramNames_.end(), source.speedParameter);
                int idx = it == paramNames_.end() ? -1 : static_cast<int>(it - paramNames_.begin());
                // Int parameters are accepted as well; Rate converts their value.
                if (idx >= 0 && (IsFloat(params_[idx].type) || IsInt(params_[idx].type))) {
                    state.speedParam = idx;
                } else {
                    Warn("speed:" + where, where + ": speed parameter \"" + source.speedParameter +
                                               "\" is not a float parameter; speed 1 is used");
                }
            }
            // Each event is copied, so clamping its time leaves the shared asset unchanged.
            for (AnimationEvent e : source.events) {
                // Written as a negated range so that NaN fails it too; NaN then ends up at 0, as
                // negative times do.
                if (!(e.time >= 0.0f && e.time <= 1.0f)) {
                    Warn("event:" + where + e.functionName,
                         where + ": event \"" + e.functionName + "\" lies outside 0..1 and is clamped");
                    e.time = e.time > 1.0f ? 1.0f : 0.0f;
                }
                state.events.push_back(std::move(e));
            }
            // PlayUpTo reports events in list order, so the list must be in time order. The stable
            // sort keeps events with equal times in the order they were added.
            std::stable_sort(
                state.events.begin(), state.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            layer.states.push_back(std::move(state));
        }

        // Transitions need a second pass, since one may lead to a state further down the list that
        // stateIndex did not hold during the first.
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const AnimatorState& source = *layer.states[i].data;
            std::string where = "state \"" + sourceLayer.name + "." + source.name + "\"";
            for (const AnimatorStateTransition& t : source.transitions) {
                Transition compiled;
                if (CompileTransition(t, stateIndex, where, false, compiled)) {
                    layer.states[i].transitions.push_back(std::move(compiled));
                }
            }
        }
        std::string anyWhere = "layer \"" + sourceLayer.name + "\" any state";
        for (const AnimatorStateTransition& t : sourceLayer.anyStateTransitions) {
            Transition compiled;
            if (CompileTransition(t, stateIndex, anyWhere, true, compiled)) {
                layer.anyState.push_back(std::move(compiled));
            }
        }

        if (!layer.states.empty()) {
            layer.defaultState = 0;
            if (!sourceLayer.defaultState.empty()) {
                auto it = stateIndex.find(sourceLayer.defaultState);
                if (it != stateIndex.end()) {
                    layer.defaultState = it->second;
                } else {
                    Warn("default:" + sourceLayer.name,
                         "layer \"" + sourceLayer.name + "\": default state \"" + sourceLayer.defaultState +
                             "\" does not exist; the first state is used");
                }
            }
        }
        // A layer without states is stored too, so layer indices match the asset's.
        layers_.push_back(std::move(layer));
    }
    Reset();
}

// Fills `out` and returns true, or warns and returns false, in which case `out` may be half filled
// and must be dropped. One bad condition rejects the whole transition: leaving out just that
// condition would let it fire more often than its data says.
bool AnimatorStateMachine::CompileTransition(const AnimatorStateTransition& source,
                                             const std::unordered_map<std::string, int>& stateIndex,
                                             const std::string& where, bool fromAnyState,
                                             Transition& out) const {
    std::string what = where + " -> \"" + source.destinationState + "\"";
    auto dest = stateIndex.find(source.destinationState);
    if (dest == stateIndex.end()) {
        Warn("dest:" + what, "transition " + what + " leads to no state and is left out");
        return false;
    }
    out.destination = dest->second;
    out.fromAnyState = fromAnyState;
    out.canTransitionToSelf = source.canTransitionToSelf;
    out.hasExitTime = source.hasExitTime;
    out.exitTime = std::isfinite(source.exitTime) ? std::max(0.0f, source.exitTime) : 1.0;
    // Holds is true for an empty condition list, so without an exit time this transition would
    // fire as soon as its state was entered, in every step.
    if (!out.hasExitTime && source.conditions.empty()) {
        Warn("bare:" + what,
             "transition " + what + " has neither conditions nor an exit time and is left out");
        return false;
    }
    for (const AnimatorCondition& c : source.conditions) {
        auto it = std::find(paramNames_.begin(), paramNames_.end(), c.parameter);
        if (it == paramNames_.end()) {
            Warn("param:" + what,
                 "transition " + what + " tests unknown parameter \"" + c.parameter + "\" and is left out");
            return false;
        }
        int idx = static_cast<int>(it - paramNames_.begin());
        if (!ModeFits(c.mode, params_[idx].type)) {
            Warn("mode:" + what, "transition " + what + " tests \"" + c.parameter +
                                     "\" in a way its type does not allow and is left out");
            return false;
        }
        out.conditions.push_back({c.mode, idx, c.threshold});
    }
    return true;
}

// Restores parameter values and default states but keeps the compiled layers, the stamp and the
// record of warnings, so handles stay resolved. Triggers start clear whatever their defaultBool
// says.
void AnimatorStateMachine::Reset() {
    if (!controller_) return;
    std::size_t n = 0;
    for (const AnimatorControllerParameter& p : controller_->parameters) {
        // params_ holds first occurrences in asset order, so n moves on only when the names agree.
        // With a, b, a, c in the asset and a, b, c kept, the second a is compared with c and
        // skipped, then c matches.
        if (n >= params_.size() || p.name != paramNames_[n]) continue;  // a skipped repeat
        params_[n].f = p.defaultFloat;
        params_[n].i = p.defaultInt;
        params_[n].b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        ++n;
    }
    for (Layer& layer : layers_) {
        layer.current = -1;
        if (layer.defaultState >= 0) Enter(layer, layer.defaultState, 0);
    }
}

int AnimatorStateMachine::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < paramNames_.size(); ++i) {
        if (paramNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns -1 in both cases so that FindParam can return its result directly. The kind is part of
// the key, so misusing one parameter as a bool and as a float gives two warnings.
int AnimatorStateMachine::Refuse(int index, std::string_view parameter, const char* kind) const {
    if (index < 0) {
        Warn("missing:" + std::string(parameter), "no parameter \"" + std::string(parameter) + "\"");
    } else {
        Warn(std::string("type:") + kind + std::string(parameter),
             "parameter \"" + std::string(parameter) + "\" is not a " + kind + " parameter");
    }
    return -1;
}

int AnimatorStateMachine::FindParam(std::string_view parameter,
                                    bool (*accepts)(AnimatorControllerParameterType),
                                    const char* kind) const {
    const int i = IndexOf(parameter);
    if (i >= 0 && accepts(params_[i].type)) return i;
    return Refuse(i, parameter, kind);
}

// Looks the name up once per binding and keeps the index in the handle, even though the handle is
// const. A failed lookup is kept as -1 too. A handle used with two state machines in turn still
// works, but is looked up again at each switch because their stamps differ.
int AnimatorStateMachine::FindParam(const AnimatorParameter& parameter,
                                    bool (*accepts)(AnimatorControllerParameterType),
                                    const char* kind) const {
    if (parameter.stamp_ != bindStamp_) {
        parameter.index_ = IndexOf(parameter.name_);
        parameter.stamp_ = bindStamp_;
    }
    const int i = parameter.index_;
    if (i >= 0 && accepts(params_[i].type)) return i;
    return Refuse(i, parameter.name_, kind);
}

// The trigger stays set across steps until a transition that tests it fires, or until
// ResetTrigger, Reset or Bind clears it.
bool AnimatorStateMachine::SetTrigger(std::string_view parameter) {
    int i = FindParam(parameter, IsTrigger, "trigger");
    if (i < 0) return false;
    params_[i].b = true;
    return true;
}

bool AnimatorStateMachine::ResetTrigger(std::string_view parameter) {
    int i = FindParam(parameter, IsTrigger, "trigger");
    if (i < 0) return false;
    params_[i].b = false;
    return true;
}

bool AnimatorStateMachine::SetBool(std::string_view parameter, bool value) {
    int i = FindParam(parameter, IsBool, "bool");
    if (i < 0) return false;
    params_[i].b = value;
    return true;
}

bool AnimatorStateMachine::SetFloat(std::string_view parameter, float value) {
    int i = FindParam(parameter, IsFloat, "float");
    if (i < 0) return false;
    params_[i].f = value;
    return true;
}

bool AnimatorStateMachine::SetInteger(std::string_view parameter, int value) {
    int i = FindParam(parameter, IsInt, "int");
    if (i < 0) return false;
    params_[i].i = value;
    return true;
}

// Accepts triggers as well as bools, unlike SetBool, so game code can see whether a trigger is
// still waiting. A missing parameter or one of another type reads as false.
bool AnimatorStateMachine::GetBool(std::string_view parameter) const {
    int i = FindParam(parameter, IsBoolOrTrigger, "bool");
    return i >= 0 && params_[i].b;
}

bool AnimatorStateMachine::SetBool(const AnimatorParameter& parameter, bool value) {
    int i = FindParam(parameter, IsBool, "bool");
    if (i < 0) return false;
    params_[i].b = value;
    return true;
}

bool AnimatorStateMachine::GetBool(const AnimatorParameter& parameter) const {
    int i = FindParam(parameter, IsBoolOrTrigger, "bool");
    return i >= 0 && params_[i].b;
}

float AnimatorStateMachine::GetFloat(std::string_view parameter) const {
    int i = FindParam(parameter, IsFloat, "float");
    return i >= 0 ? params_[i].f : 0.0f;
}

int AnimatorStateMachine::GetInteger(std::string_view parameter) const {
    int i = FindParam(parameter, IsInt, "int");
    return i >= 0 ? params_[i].i : 0;
}

bool AnimatorStateMachine::HasParameter(std::string_view parameter) const {
    return std::find(paramNames_.begin(), paramNames_.end(), parameter) != paramNames_.end();
}

// The result refers to a record kept inside the state. Its numbers are refreshed by this call, not
// by Step, and Bind destroys it, so copy it to keep it. The names were filled in by Bind, which
// spares copying strings on each call.
const AnimatorStateInfo& AnimatorStateMachine::CurrentStateInfo(int layer) const {
    static const AnimatorStateInfo kNone;
    if (layer < 0 || layer >= layerCount()) return kNone;
    const Layer& l = layers_[layer];
    if (l.current < 0) return kNone;
    const State& s = l.states[l.current];
    AnimatorStateInfo& info = s.info;
    info.normalizedTime = static_cast<float>(l.time);
    info.length = static_cast<float>(s.length);
    info.speed = s.data->speed;
    info.speedMultiplier = s.speedParam >= 0 ? (IsFloat(params_[s.speedParam].type)
                                                    ? params_[s.speedParam].f
                                                    : static_cast<float>(params_[s.speedParam].i))
                                             : 1.0f;
    info.loop = s.data->loop;
    info.valid = true;
    return info;
}

// A negative layer searches all layers and takes the first state of that name, in that layer
// alone. The switch is immediate and ignores transitions and triggers, but events wait for the
// next Step; those before normalizedTime are skipped, and one exactly at it fires.
bool AnimatorStateMachine::Play(std::string_view state, int layer, float normalizedTime) {
    double t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        Layer& l = layers_[li];
        for (std::size_t si = 0; si < l.states.size(); ++si) {
            if (l.states[si].data->name != state) continue;
            Enter(l, static_cast<int>(si), t);
            return true;
        }
    }
    Warn("play:" + std::string(state), "Play: no state \"" + std::string(state) + "\"");
    return false;
}

void AnimatorStateMachine::Enter(Layer& layer, int state, double normalizedTime) {
    layer.current = state;
    layer.time = normalizedTime;
    // Marks the entry point as not yet played. Without it, an event or an exit time exactly at the
    // starting time would count as already passed.
    layer.fresh = true;
}

// Only reads the parameters; StepLayer clears triggers once it has chosen a transition, so testing
// the losing candidates costs them nothing.
bool AnimatorStateMachine::Holds(const Transition& t) const {
    for (const Condition& c : t.conditions) {
        const Param& p = params_[c.param];
        bool ok = false;
        switch (p.type) {
            case AnimatorControllerParameterType::Trigger:
            case AnimatorControllerParameterType::Bool:
                ok = c.mode == AnimatorConditionMode::If ? p.b : !p.b;
                break;
            case AnimatorControllerParameterType::Float:
            case AnimatorControllerParameterType::Int: {
                // Ints are compared as floats, because the threshold is one.
                float v = IsFloat(p.type) ? p.f : static_cast<float>(p.i);
                switch (c.mode) {
                    case AnimatorConditionMode::Greater:
                        ok = v > c.threshold;
                        break;
                    case AnimatorConditionMode::Less:
                        ok = v < c.threshold;
                        break;
                    case AnimatorConditionMode::Equals:
                        ok = v == c.threshold;
                        break;
                    case AnimatorConditionMode::NotEqual:
                        ok = v != c.threshold;
                        break;
                    default:
                        ok = false;
                        break;
                }
                break;
            }
        }
        if (!ok) return false;
    }
    return true;
}

// Gives the rate in passes per second: speed 1 with a multiplier of 1.5 and a length of 2 s gives
// 0.75. The last result is kept in the state and reused while both inputs are unchanged.
double AnimatorStateMachine::Rate(const State& s) const {
    double multiplier = 1;
    if (s.speedParam >= 0) {
        const Param& p = params_[s.speedParam];
        multiplier = IsFloat(p.type) ? p.f : p.i;
    }
    const float speed = s.data->speed;
    // The same speed and multiplier give the same rate (a NaN never compares equal, and a zero
    // of either sign gives a rate of 0 either way).
    if (s.rateKnown && s.rateSpeed == speed && s.rateMultiplier == multiplier) return s.rate;
    double rate = speed * multiplier / s.length;
    // Playing backwards is not something the game's states do; NaN and negative speeds hold still.
    rate = rate > 0 && std::isfinite(rate) ? rate : 0.0;
    s.rateKnown = true;
    s.rateSpeed = speed;
    s.rateMultiplier = multiplier;
    s.rate = rate;
    return rate;
}

// Returns the seconds until the transition's exit time is reached and sets `point` to the
// normalised time at which that happens. Time counts passes without wrapping, so `point` can lie
// above 1.
double AnimatorStateMachine::SecondsToExit(const Layer& layer, const State& s, const Transition& t,
                                           double rate, double& point) const {
    double p = layer.time;
    double e = t.exitTime;
    double x;
    if (!s.data->loop) {
        // A state that does not loop stays past its exit time, so the transition stays open.
        x = std::max(p, e);
    } else if (e > p || (layer.fresh && e == p)) {
        x = e;
    } else {
        // The same fraction on a later pass.
        x = e + std::floor(p - e) + 1.0;
    }
    point = x;
    // Tested before the rate, so a state that stands still at or past its exit time can still be
    // left.
    if (x == p) return 0;
    if (rate <= 0) return kNever;
    return (x - p) / rate;
}

// Moves the layer to `to` and appends the events on the way, in time order. It reads the current
// state, so it must run before Enter replaces it.
void AnimatorStateMachine::PlayUpTo(int index, double to, std::vector<FiredEvent>& fired) {
    Layer& layer = layers_[index];
    const State& s = layer.states[layer.current];
    double from = layer.time;
    bool includeFrom = layer.fresh;
    // The start is excluded and the end included, so an event at 0.5 fires once when one step ends
    // at 0.5 and the next begins there. A fresh entry includes its start.
    auto passed = [&](double x) { return (x > from || (includeFrom && x == from)) && x <= to; };
    if (!s.events.empty()) {
        if (!s.data->loop) {
            for (const AnimationEvent& e : s.events) {
                if (passed(e.time)) fired.push_back({e, index});
            }
        } else {
            double first = std::floor(from);
            double last = std::floor(to);
            if (last - first > kMaxPasses) {
                Warn("passes:" + layer.name,
                     "layer \"" + layer.name + "\" skipped the events of a step longer than 64 passes");
                first = last - kMaxPasses;
            }
            // Event times are offsets within pass k. Going from 0.9 to 2.1 with an event at 0.5, k
            // runs from 0 to 2 and tests 0.5, 1.5 and 2.5; only 1.5 fires.
            for (double k = first; k <= last; k += 1.0) {
                for (const AnimationEvent& e : s.events) {
                    if (passed(k + e.time)) fired.push_back({e, index});
                }
            }
        }
    }
    layer.time = to;
    layer.fresh = false;
}

// Spends the step's seconds state by state: it finds the earliest transition that can fire, plays
// up to it, enters the destination and repeats with the time left. At 0.75 of a 1 s state with
// exit time 1, a step of 0.5 s uses 0.25 s to reach the exit, and a 0.5 s destination then plays
// 0.25 s, to 0.5.
void AnimatorStateMachine::StepLayer(int index, double seconds, std::vector<FiredEvent>& fired) {
    Layer& layer = layers_[index];
    if (layer.current < 0) return;
    double remaining = seconds;
    for (int hops = 0;; ++hops) {
        const State& s = layer.states[layer.current];
        double rate = Rate(s);
        const Transition* best = nullptr;
        double bestCost = kNever;
        double bestPoint = layer.time;
        auto consider = [&](const Transition& t) {
            // Without this, an any-state transition whose condition stays true would restart its
            // own destination over and over.
            if (t.fromAnyState && t.destination == layer.current && !t.canTransitionToSelf) return;
            if (!Holds(t)) return;
            // With no exit time the transition is due now, at no cost, so it fires even in a step
            // of zero seconds.
            double cost = 0;
            double point = layer.time;
            if (t.hasExitTime) cost = SecondsToExit(layer, s, t, rate, point);
            // Strictly earlier wins, so ties go to any-state transitions, then list order.
            if (cost < bestCost) {
                best = &t;
                bestCost = cost;
                bestPoint = point;
            }
        };
        for (const Transition& t : layer.anyState) consider(t);
        for (const Transition& t : s.transitions) consider(t);

        // A transition due after the step's end is not remembered; the next step works it out
        // again. Its trigger stays set meanwhile.
        if (best && bestCost <= remaining) {
            // At the limit the transition is not taken and control falls through to the final
            // PlayUpTo, which ends the step in the current state.
            if (hops >= kMaxHops) {
                Warn("hops:" + layer.name,
                     "layer \"" + layer.name +
                         "\" keeps changing state without time passing; check its transitions");
            } else {
                // Uses the exact exit point, not one recomputed from seconds and rate, so rounding
                // cannot miss an event that sits right on the exit time.
                PlayUpTo(index, bestPoint, fired);
                remaining -= bestCost;
                for (const Condition& c : best->conditions) {
                    if (IsTrigger(params_[c.param].type)) params_[c.param].b = false;
                }
                Enter(layer, best->destination, 0);
                continue;
            }
        }
        PlayUpTo(index, layer.time + remaining * rate, fired);
        return;
    }
}

// Negative, NaN and infinite times count as 0, which still lets due transitions and events at a
// fresh start fire. Events are appended to `fired`, which is not cleared here, layer by layer and
// not merged by time.
void AnimatorStateMachine::Step(float seconds, std::vector<FiredEvent>& fired) {
    double dt = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0;
    for (int i = 0; i < layerCount(); ++i) StepLayer(i, dt, fired);
}

}  // namespace bq
