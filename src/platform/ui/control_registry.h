#pragma once
// Named controls: the widgets the headless driver presses and desktop key helpers act on.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/rect.h"
#include "platform/runtime/ref.h"

namespace bq {

class Runtime;
class Selectable;

// What a caller needs to know of a named control this frame.
struct ControlState {
    Rect screenRect;            // screen pixels, origin bottom-left
    bool visible = false;       // its object is active and its canvas shown
    bool interactable = false;  // a press would act
    std::string text;           // the first text on or below it, if any
};

// A control name asked about again and again (the bot asks a few every frame): the registry
// looks it up once and again only after a control was registered or unregistered.
class ControlName {
  public:
    explicit ControlName(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    friend class ControlRegistry;
    std::string name_;
    std::uint64_t seen_ = 0;  // the registry's stamp when control_ was looked up; 0: never
    Ref<Selectable> control_;
};

// The screens register their controls under documented names ("sell", "next.buy",
// "shop.tile:Kettlebell"); a press then goes through the real input path at the control's
// centre, so a hidden or disabled control does not react. One registry per run, provided as a
// service. A name registered again points at the newer widget (a page rebuilt).
class ControlRegistry {
  public:
    static ControlRegistry& Of(Runtime& runtime);

    void Register(std::string name, Selectable& control);
    void Unregister(std::string_view name);

    // Nullopt when the name is unknown or its widget is gone.
    std::optional<ControlState> Find(std::string_view name) const;
    Selectable* FindSelectable(std::string_view name) const;
    // Find(name)'s visible && interactable, without measuring the control or copying its text
    // (the bot asks this of several controls every frame); a kept name skips the lookup too.
    bool Pressable(std::string_view name) const;
    bool Pressable(ControlName& name) const;
    // Every live control, sorted by name.
    std::vector<std::pair<std::string, ControlState>> All() const;

  private:
    static ControlState StateOf(const Selectable& control);
    static bool Visible(const Selectable& control);
    std::map<std::string, Ref<Selectable>, std::less<>> controls_;
    // A new unique stamp at each change, so a kept name's stamp matches only the registry
    // state it was looked up in; 0 while nothing was ever registered, as a name never looked
    // up says (no control).
    std::uint64_t stamp_ = 0;
};

}  // namespace bq
