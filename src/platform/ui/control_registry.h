#pragma once
// Named controls: the widgets the headless driver presses and desktop key helpers act on.

#include <map>
#include <optional>
#include <string>
#include <string_view>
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
    // (the bot asks this of several controls every frame).
    bool Pressable(std::string_view name) const;
    // Every live control, sorted by name.
    std::vector<std::pair<std::string, ControlState>> All() const;

  private:
    static ControlState StateOf(const Selectable& control);
    static bool Visible(const Selectable& control);
    std::map<std::string, Ref<Selectable>, std::less<>> controls_;
};

}  // namespace bq
