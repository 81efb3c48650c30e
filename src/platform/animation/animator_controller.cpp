/*
 * Builds an animator controller in code and looks up its parts by name. The Add methods for
 * parameters all go through AddParameter, then set a default where the type has one, and return
 * the controller so that calls can be chained. Names are stored here without a check for repeats;
 * AnimatorStateMachine::Bind sorts those out, and both lookups give the first match or null.
 */
#include "platform/animation/animator_controller.h"

#include <utility>

namespace bq {

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states) {
        if (s.name == stateName) return &s;
    }
    return nullptr;
}

// The reference points into a vector, so adding another parameter may invalidate it. The builders
// below use it within one statement and do not hand it out.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameter,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter& added = parameters.emplace_back();
    added.name = std::move(parameter);
    added.type = type;
    return added;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Trigger);
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Bool).defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Float).defaultFloat = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string parameter, int defaultValue) {
    AddParameter(std::move(parameter), AnimatorControllerParameterType::Int).defaultInt = defaultValue;
    return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
    layers.push_back({});
    layers.back().name = std::move(layerName);
    return layers.back();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameter) const {
    for (const AnimatorControllerParameter& p : parameters) {
        if (p.name == parameter) return &p;
    }
    return nullptr;
}

}  // namespace bq
