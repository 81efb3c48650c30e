// The debug panel's registry for the page's HTML panel (web/page.js draws it): the same options
// the window build's panel lists, read as JSON and edited one value at a time.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/debug_panel_registry.h"

namespace {

using bq::DebugPanelRegistry;

nlohmann::json Describe(const DebugPanelRegistry& registry) {
    nlohmann::json sets = nlohmann::json::array();
    for (const bq::DebugOptionSet* set : registry.sets()) {
        nlohmann::json categories = nlohmann::json::array();
        for (const std::string& category : set->Categories()) {
            nlohmann::json options = nlohmann::json::array();
            for (const bq::DebugProperty* p : set->PropertiesIn(category)) {
                nlohmann::json o{{"option", set->name() + "." + p->name},
                                 {"label", p->label()},
                                 {"type", std::string(bq::DebugValueTypeName(p->type))},
                                 {"value", DebugPanelRegistry::ValueText(*p)},
                                 {"readOnly", p->readOnly()}};
                const bq::DebugOptionAttributes& a = p->attributes;
                if (!a.description.empty()) o["description"] = a.description;
                if (a.rangeMin) o["min"] = *a.rangeMin;
                if (a.rangeMax) o["max"] = *a.rangeMax;
                if (a.increment) o["step"] = *a.increment;
                options.push_back(std::move(o));
            }
            for (const bq::DebugAction* a : set->ActionsIn(category)) {
                options.push_back(
                    {{"option", set->name() + "." + a->name}, {"label", a->label()}, {"type", "action"}});
            }
            categories.push_back({{"name", category}, {"options", std::move(options)}});
        }
        sets.push_back({{"name", set->name()}, {"categories", std::move(categories)}});
    }
    return sets;
}

}  // namespace

extern "C" {

// Every options set with its categories and options, as JSON.
EMSCRIPTEN_KEEPALIVE const char* bq_web_debug_list() {
    static std::string out;
    out = Describe(DebugPanelRegistry::Current()).dump();
    return out.c_str();
}

// Sets OPTION ("Set.Option") from text, or runs it when it is an action; the error's text, empty
// when it was done.
EMSCRIPTEN_KEEPALIVE const char* bq_web_debug_set(const char* option, const char* value) {
    static std::string out;
    out = option && value ? DebugPanelRegistry::Current().SetFromText(option, value) : "no option";
    return out.c_str();
}
}
