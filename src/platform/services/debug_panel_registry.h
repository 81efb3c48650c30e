#pragma once
// The options objects the debug panel lists: their properties and actions by category.
//
// Depends on nothing but the standard library and Action; draws nothing. The desktop front end
// shows the registry in its debug window, the headless driver edits it with `set OPTION VALUE`.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/action.h"

namespace bq {

enum class DebugValueType { Bool, Int, Float, Double };

// A value of one of the types the panel edits.
using DebugValue = std::variant<bool, int, float, double>;

// "bool", "int", "float", "double".
std::string_view DebugValueTypeName(DebugValueType type);

// How a host labels and edits an option. Everything is optional: without a display name the
// host shows the option's own name; without a range or step a number field is free.
struct DebugOptionAttributes {
    std::string displayName{};
    std::string description{};
    std::optional<double> increment{};  // step of a number field
    std::optional<double> rangeMin{};   // number fields are clamped into [rangeMin, rangeMax]
    std::optional<double> rangeMax{};
    int sort = 0;  // lower first inside a category; ties keep the order added
};

// The annotations an options object may put on an option, as types, so an options object can
// derive its own from them. Each fills its part of DebugOptionAttributes through Apply.
struct DebugDisplayNameAttribute {
    std::string displayName;
    void Apply(DebugOptionAttributes& a) const { a.displayName = displayName; }
};
struct DebugIncrementAttribute {
    double increment = 1.0;
    void Apply(DebugOptionAttributes& a) const { a.increment = increment; }
};
struct DebugNumberRangeAttribute {
    double min = 0.0;
    double max = 0.0;
    void Apply(DebugOptionAttributes& a) const {
        a.rangeMin = min;
        a.rangeMax = max;
    }
};
struct DebugSortAttribute {
    int priority = 0;
    void Apply(DebugOptionAttributes& a) const { a.sort = priority; }
};

// One editable value of an options object: read and written through the object's own getter
// and setter, so the object's rules (persisting, copying into other components) always run.
struct DebugProperty {
    std::string name;
    std::string category;
    DebugValueType type = DebugValueType::Bool;
    DebugOptionAttributes attributes;
    std::function<DebugValue()> get;
    std::function<void(const DebugValue&)> set;  // empty for a read-only property

    const std::string& label() const {
        return attributes.displayName.empty() ? name : attributes.displayName;
    }
    bool readOnly() const { return !set; }
};

// One parameterless method of an options object, shown as a button.
struct DebugAction {
    std::string name;
    std::string category;
    DebugOptionAttributes attributes;
    std::function<void()> invoke;

    const std::string& label() const {
        return attributes.displayName.empty() ? name : attributes.displayName;
    }
};

// Everything one options object shows in the panel. The object fills it once when it
// registers; the getters and setters it gives must stay valid until it unregisters.
class DebugOptionSet {
  public:
    explicit DebugOptionSet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    DebugOptionSet& AddBool(std::string name, std::string category, std::function<bool()> get,
                            std::function<void(bool)> set, DebugOptionAttributes attributes = {});
    DebugOptionSet& AddInt(std::string name, std::string category, std::function<int()> get,
                           std::function<void(int)> set, DebugOptionAttributes attributes = {});
    DebugOptionSet& AddFloat(std::string name, std::string category, std::function<float()> get,
                             std::function<void(float)> set, DebugOptionAttributes attributes = {});
    DebugOptionSet& AddDouble(std::string name, std::string category, std::function<double()> get,
                              std::function<void(double)> set, DebugOptionAttributes attributes = {});
    DebugOptionSet& AddAction(std::string name, std::string category, std::function<void()> invoke,
                              DebugOptionAttributes attributes = {});

    const std::vector<DebugProperty>& properties() const { return properties_; }
    const std::vector<DebugAction>& actions() const { return actions_; }
    const DebugProperty* FindProperty(std::string_view name) const;
    const DebugAction* FindAction(std::string_view name) const;

    // Categories in the order their first option was added.
    const std::vector<std::string>& Categories() const { return categories_; }
    // The properties / actions of one category, ordered by their sort priority.
    std::vector<const DebugProperty*> PropertiesIn(std::string_view category) const;
    std::vector<const DebugAction*> ActionsIn(std::string_view category) const;

    // Raised by the options object when a value changed behind the host's back (sender's set
    // name, property name); hosts that cache values listen.
    Action<const std::string&> propertyChanged;

  private:
    DebugProperty& AddProperty(std::string name, std::string category, DebugValueType type,
                               DebugOptionAttributes attributes);
    void NoteCategory(const std::string& category);

    std::string name_;
    std::vector<std::string> categories_;
    std::vector<DebugProperty> properties_;
    std::vector<DebugAction> actions_;
};

// The registry of options objects the debug panel host lists. One is current for the process
// (Current()), as options objects outlive scene reloads; tests make their own.
class DebugPanelRegistry {
  public:
    DebugPanelRegistry() = default;
    DebugPanelRegistry(const DebugPanelRegistry&) = delete;
    DebugPanelRegistry& operator=(const DebugPanelRegistry&) = delete;

    static DebugPanelRegistry& Current();

    // Adds an options object; the reference stays valid until it is unregistered. A second
    // set with a name already registered is added too (and logged): names then need the
    // "Set.Option" form to reach the later one.
    DebugOptionSet& Register(std::string name);
    void Unregister(const DebugOptionSet& set);
    void Clear();

    // Sets in registration order.
    std::vector<const DebugOptionSet*> sets() const;
    bool empty() const { return sets_.empty(); }

    // An option by its name, or "SetName.Option"; the first registered match wins.
    const DebugProperty* FindProperty(std::string_view name) const;
    const DebugAction* FindAction(std::string_view name) const;

    // The driver's `set OPTION VALUE`: parses the text by the property's type (bool: true,
    // false, on, off, 1, 0; int: a whole number in range; float and double: a finite number)
    // and calls the setter; an action name with any value (or none) is invoked. Returns an
    // error text naming the option, empty on success.
    std::string SetFromText(std::string_view option, std::string_view value);
    // Invokes an action; false when there is none of that name.
    bool Invoke(std::string_view action);

    // A property's current value as text ("true", "12", "0.5"): what the dump and the
    // host's tooltip show.
    static std::string ValueText(const DebugProperty& property);
    // Parses TEXT for a property of TYPE; nullopt when it does not fit.
    static std::optional<DebugValue> ParseValue(DebugValueType type, std::string_view text);

  private:
    std::vector<std::unique_ptr<DebugOptionSet>> sets_;
};

}  // namespace bq
