#include "platform/animation/animator_controller.h"

#include <utility>

namespace bq {

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states) {
        if (s.name == stateName) return &s;
    }
    return nullptr;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    AnimatorControllerParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorControllerParameterType::Trigger;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string parameter, int defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = defaultValue;
    parameters.push_back(std::move(p));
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
