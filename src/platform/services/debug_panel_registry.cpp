/*
 * Keeps named options and actions in sets and lets text commands read and change them. Each typed
 * getter and setter is wrapped so that it exchanges a DebugValue, which lets one property list
 * hold four value types. The registry owns the sets and searches them in registration order. A
 * text write finds the property, parses the text by the property's type, clamps it and calls the
 * setter; an action is tried only when no property matches. Lookups return raw pointers into a
 * set's vectors, so adding to that set or removing it can leave them dangling.
 */
#include "platform/services/debug_panel_registry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/runtime/log.h"
#include "platform/text/float_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "debug-panel";

// Folds ASCII letters only, so the result does not depend on the locale; other bytes pass through
// unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Strips spaces and tabs only. The result is a view into the caller's text, so it must not outlive
// it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Shortest round-trip text, so 0.1f shows as 0.1 and not as its double expansion.
template <class T>
std::string NumberText(T value) {
    return ShortestText(value);
}

// A missing bound leaves that side open. The minimum is applied first, so the maximum wins if the
// two cross. With a range of 0 to 1, 1.5 becomes 1 and -2 becomes 0.
double Clamp(const DebugOptionAttributes& a, double v) {
    if (a.rangeMin && v < *a.rangeMin) v = *a.rangeMin;
    if (a.rangeMax && v > *a.rangeMax) v = *a.rangeMax;
    return v;
}

// Splits "Set.Option" into its parts; a plain name has no set part.
std::pair<std::string_view, std::string_view> SplitQualified(std::string_view name) {
    // The first dot splits, so "A.B.C" gives set "A" and option "B.C". Both parts are views into
    // the name passed in.
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return {{}, name};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::string_view DebugValueTypeName(DebugValueType type) {
    switch (type) {
        case DebugValueType::Bool:
            return "bool";
        case DebugValueType::Int:
            return "int";
        case DebugValueType::Float:
            return "float";
        case DebugValueType::Double:
            return "double";
    }
    // Reached only by a value outside the enumerators.
    return "bool";
}

// Shared first step of the typed Add methods, which then fill in the getter and setter. The
// returned reference points into properties_, so it must be used before another property is added,
// since growth may move the elements.
DebugProperty& DebugOptionSet::AddProperty(std::string name, std::string category, DebugValueType type,
                                           DebugOptionAttributes attributes) {
    // Checked before the name is moved away below. Properties and actions are checked together
    // because SetFromText reaches both through one name. A duplicate is still stored, but a lookup
    // among its own kind returns the earliest entry.
    if (FindProperty(name) || FindAction(name)) {
        Log::Warning(kModule,
                     "option \"" + name + "\" of " + name_ + " registered twice; the first one is shown");
    }
    DebugProperty& p = properties_.emplace_back();
    p.name = std::move(name);
    p.category = std::move(category);
    p.type = type;
    p.attributes = std::move(attributes);
    // Reads the stored category, as the parameter has been moved from by now.
    NoteCategory(p.category);
    return p;
}

DebugOptionSet& DebugOptionSet::AddBool(std::string name, std::string category, std::function<bool()> get,
                                        std::function<void(bool)> set, DebugOptionAttributes attributes) {
    DebugProperty& p =
        AddProperty(std::move(name), std::move(category), DebugValueType::Bool, std::move(attributes));
    // An empty getter reads as false instead of throwing when called; the other types return zero
    // in the same way.
    p.get = [get = std::move(get)]() -> DebugValue { return get ? get() : false; };
    // The wrapper is made only for a real setter, so p.set stays empty otherwise and readOnly()
    // reports true. std::get throws if the value holds another type, so callers must pass the
    // alternative that matches the property's type.
    if (set) p.set = [set = std::move(set)](const DebugValue& v) { set(std::get<bool>(v)); };
    return *this;
}

DebugOptionSet& DebugOptionSet::AddInt(std::string name, std::string category, std::function<int()> get,
                                       std::function<void(int)> set, DebugOptionAttributes attributes) {
    DebugProperty& p =
        AddProperty(std::move(name), std::move(category), DebugValueType::Int, std::move(attributes));
    p.get = [get = std::move(get)]() -> DebugValue { return get ? get() : 0; };
    if (set) p.set = [set = std::move(set)](const DebugValue& v) { set(std::get<int>(v)); };
    return *this;
}

DebugOptionSet& DebugOptionSet::AddFloat(std::string name, std::string category, std::function<float()> get,
                                         std::function<void(float)> set, DebugOptionAttributes attributes) {
    DebugProperty& p =
        AddProperty(std::move(name), std::move(category), DebugValueType::Float, std::move(attributes));
    p.get = [get = std::move(get)]() -> DebugValue { return get ? get() : 0.0f; };
    if (set) p.set = [set = std::move(set)](const DebugValue& v) { set(std::get<float>(v)); };
    return *this;
}

DebugOptionSet& DebugOptionSet::AddDouble(std::string name, std::string category, std::function<double()> get,
                                          std::function<void(double)> set, DebugOptionAttributes attributes) {
    DebugProperty& p =
        AddProperty(std::move(name), std::move(category), DebugValueType::Double, std::move(attributes));
    p.get = [get = std::move(get)]() -> DebugValue { return get ? get() : 0.0; };
    if (set) p.set = [set = std::move(set)](const DebugValue& v) { set(std::get<double>(v)); };
    return *this;
}

DebugOptionSet& DebugOptionSet::AddAction(std::string name, std::string category,
                                          std::function<void()> invoke, DebugOptionAttributes attributes) {
    if (FindProperty(name) || FindAction(name)) {
        Log::Warning(kModule,
                     "option \"" + name + "\" of " + name_ + " registered twice; the first one is shown");
    }
    DebugAction& a = actions_.emplace_back();
    a.name = std::move(name);
    a.category = std::move(category);
    a.attributes = std::move(attributes);
    a.invoke = std::move(invoke);
    NoteCategory(a.category);
    return *this;
}

// Exact, case-sensitive match by linear search; the first added wins. The pointer is good until
// the set gains another property or is destroyed.
const DebugProperty* DebugOptionSet::FindProperty(std::string_view name) const {
    for (const auto& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const DebugAction* DebugOptionSet::FindAction(std::string_view name) const {
    for (const auto& a : actions_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Keeps each category once, in order of first use, across properties and actions alike.
void DebugOptionSet::NoteCategory(const std::string& category) {
    if (std::find(categories_.begin(), categories_.end(), category) == categories_.end()) {
        categories_.push_back(category);
    }
}

std::vector<const DebugProperty*> DebugOptionSet::PropertiesIn(std::string_view category) const {
    std::vector<const DebugProperty*> out;
    for (const auto& p : properties_) {
        if (p.category == category) out.push_back(&p);
    }
    // The sort must be stable for equal priorities to keep their added order: A, B and C with sort
    // 1, 0 and 1 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const DebugProperty* a, const DebugProperty* b) {
        return a->attributes.sort < b->attributes.sort;
    });
    return out;
}

std::vector<const DebugAction*> DebugOptionSet::ActionsIn(std::string_view category) const {
    std::vector<const DebugAction*> out;
    for (const auto& a : actions_) {
        if (a.category == category) out.push_back(&a);
    }
    std::stable_sort(out.begin(), out.end(), [](const DebugAction* a, const DebugAction* b) {
        return a->attributes.sort < b->attributes.sort;
    });
    return out;
}

// Built on the first call and shared by every later caller.
DebugPanelRegistry& DebugPanelRegistry::Current() {
    static DebugPanelRegistry registry;
    return registry;
}

DebugOptionSet& DebugPanelRegistry::Register(std::string name) {
    for (const auto& s : sets_) {
        if (s->name() == name) {
            Log::Warning(kModule, "options \"" + name + "\" registered twice");
            // One warning is enough however many sets share the name; the new set is added
            // regardless.
            break;
        }
    }
    // Each set has its own heap allocation, so references handed out earlier survive when this
    // vector grows.
    sets_.push_back(std::make_unique<DebugOptionSet>(std::move(name)));
    return *sets_.back();
}

// Matches by address, not by name, so a second set with the same name stays. The set is destroyed
// here, which ends the caller's reference and any pointers into it; a set that is not registered
// changes nothing.
void DebugPanelRegistry::Unregister(const DebugOptionSet& set) {
    std::erase_if(sets_, [&set](const std::unique_ptr<DebugOptionSet>& s) { return s.get() == &set; });
}

void DebugPanelRegistry::Clear() {
    sets_.clear();
}

std::vector<const DebugOptionSet*> DebugPanelRegistry::sets() const {
    std::vector<const DebugOptionSet*> out;
    out.reserve(sets_.size());
    for (const auto& s : sets_) out.push_back(s.get());
    return out;
}

const DebugProperty* DebugPanelRegistry::FindProperty(std::string_view name) const {
    auto [setName, option] = SplitQualified(name);
    for (const auto& s : sets_) {
        // Without a set part every set is searched; with one, only sets of exactly that name are.
        if (!setName.empty() && s->name() != setName) continue;
        if (const DebugProperty* p = s->FindProperty(option)) return p;
    }
    // A name with a dot that is not "Set.Option" may still be a plain option name.
    if (!setName.empty()) {
        for (const auto& s : sets_) {
            if (const DebugProperty* p = s->FindProperty(name)) return p;
        }
    }
    return nullptr;
}

const DebugAction* DebugPanelRegistry::FindAction(std::string_view name) const {
    auto [setName, option] = SplitQualified(name);
    for (const auto& s : sets_) {
        if (!setName.empty() && s->name() != setName) continue;
        if (const DebugAction* a = s->FindAction(option)) return a;
    }
    // Same fallback as for properties: the whole name, dot included, is tried as a plain action
    // name in every set.
    if (!setName.empty()) {
        for (const auto& s : sets_) {
            if (const DebugAction* a = s->FindAction(name)) return a;
        }
    }
    return nullptr;
}

std::optional<DebugValue> DebugPanelRegistry::ParseValue(DebugValueType type, std::string_view text) {
    text = Trim(text);
    // Also guards the reads of the first character below.
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    switch (type) {
        case DebugValueType::Bool: {
            std::string t = Lower(text);
            if (t == "true" || t == "on" || t == "1" || t == "yes") return DebugValue{true};
            if (t == "false" || t == "off" || t == "0" || t == "no") return DebugValue{false};
            return std::nullopt;
        }
        case DebugValueType::Int: {
            // std::from_chars does not accept a leading plus, so it is skipped here.
            if (*begin == '+') ++begin;
            long long v = 0;
            auto [ptr, ec] = std::from_chars(begin, end, v);
            // The number must use up the whole text: "12" passes, while "12x" stops early and is
            // refused.
            if (ec != std::errc() || ptr != end) return std::nullopt;
            // Parsing into a wider type lets 3000000000 be read and then refused, not cut down by
            // the cast.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return DebugValue{static_cast<int>(v)};
        }
        case DebugValueType::Float:
        case DebugValueType::Double: {
            if (*begin == '+') ++begin;
            double v = 0;
            auto [ptr, ec] = ParseFloat(begin, end, v);
            // Infinity and NaN are refused because a NaN compares false with both bounds and would
            // pass through Clamp unchanged.
            if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
            if (type == DebugValueType::Double) return DebugValue{v};
            // Text such as "1e39" fits a double but not a float, so it is refused before the
            // narrowing cast.
            if (std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
            return DebugValue{static_cast<float>(v)};
        }
    }
    return std::nullopt;
}

std::string DebugPanelRegistry::SetFromText(std::string_view option, std::string_view value) {
    // Properties come first, so one hides an action of the same name.
    if (const DebugProperty* p = FindProperty(option)) {
        // Must precede the setter call, as calling an empty std::function throws.
        if (p->readOnly()) return "option " + std::string(option) + " is read-only";
        auto parsed = ParseValue(p->type, value);
        if (!parsed) {
            return "option " + std::string(option) + " wants a " + std::string(DebugValueTypeName(p->type)) +
                   ", not \"" + std::string(value) + "\"";
        }
        // Ranges hold for the driver as they do for the panel's fields.
        if (auto* i = std::get_if<int>(&*parsed))
            *i = static_cast<int>(std::lround(Clamp(p->attributes, *i)));
        if (auto* f = std::get_if<float>(&*parsed)) *f = static_cast<float>(Clamp(p->attributes, *f));
        if (auto* d = std::get_if<double>(&*parsed)) *d = Clamp(p->attributes, *d);
        // ParseValue chose the alternative from p->type, which is what the wrapped setter unpacks.
        p->set(*parsed);
        return {};
    }
    // The value text plays no part for an action.
    if (Invoke(option)) return {};
    return "no debug option named " + std::string(option);
}

bool DebugPanelRegistry::Invoke(std::string_view action) {
    const DebugAction* a = FindAction(action);
    if (!a) return false;
    // An action without a callable still counts as found, so the caller gets true and reports no
    // error.
    if (a->invoke) a->invoke();
    return true;
}

std::string DebugPanelRegistry::ValueText(const DebugProperty& property) {
    if (!property.get) return {};
    DebugValue v = property.get();
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return NumberText(*f);
    // Double is the only alternative left here; a new one in DebugValue needs its own branch
    // above, or std::get throws.
    return NumberText(std::get<double>(v));
}

}  // namespace bq
