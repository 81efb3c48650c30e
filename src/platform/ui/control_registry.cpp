/*
 * Keeps a sorted map from names to widget references and works out each answer from the widget as
 * it stands at the call. Register and Unregister change the map and renew the stamp; the queries
 * leave both alone. Visible decides what counts as shown for Find, All and both Pressable forms,
 * so they agree.
 */
#include "platform/ui/control_registry.h"

#include <memory>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/unique_stamp.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace bq {

ControlRegistry& ControlRegistry::Of(Runtime& runtime) {
    if (auto* found = runtime.Find<ControlRegistry>()) return *found;
    runtime.Provide(std::make_shared<ControlRegistry>());
    return runtime.Get<ControlRegistry>();
}

void ControlRegistry::Register(std::string name, Selectable& control) {
    controls_[std::move(name)] = &control;
    stamp_ = NewUniqueStamp();
}

// Removes whichever widget holds the name now, so a replaced page must unregister before its
// successor registers. An unknown name leaves the stamp, and so every kept lookup, valid.
void ControlRegistry::Unregister(std::string_view name) {
    if (auto it = controls_.find(name); it != controls_.end()) {
        controls_.erase(it);
        stamp_ = NewUniqueStamp();
    }
}

Selectable* ControlRegistry::FindSelectable(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second.Get();
}

std::optional<ControlState> ControlRegistry::Find(std::string_view name) const {
    const Selectable* control = FindSelectable(name);
    if (!control) return std::nullopt;
    return StateOf(*control);
}

std::vector<std::pair<std::string, ControlState>> ControlRegistry::All() const {
    std::vector<std::pair<std::string, ControlState>> all;
    for (const auto& [name, ref] : controls_) {
        // An entry whose widget is gone stays in the map and is only skipped here.
        if (const Selectable* control = ref.Get()) all.emplace_back(name, StateOf(*control));
    }
    return all;
}

bool ControlRegistry::Pressable(std::string_view name) const {
    const Selectable* control = FindSelectable(name);
    return control && Visible(*control) && control->IsInteractable();
}

bool ControlRegistry::Pressable(ControlName& name) const {
    if (name.seen_ != stamp_) {
        auto it = controls_.find(name.name_);
        // A miss is kept too, as an empty reference, so an unknown name costs one search per
        // stamp.
        name.control_ = it != controls_.end() ? it->second : Ref<Selectable>();
        name.seen_ = stamp_;
    }
    // Asked on each call, since a widget can go away without the stamp changing.
    const Selectable* control = name.control_.Get();
    return control && Visible(*control) && control->IsInteractable();
}

bool ControlRegistry::Visible(const Selectable& control) {
    const GameObject& object = control.gameObject();
    if (!object.activeInHierarchy()) return false;
    // The nearest canvas, starting at the object itself, decides alone; with none above it the
    // control counts as hidden.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->visibleInHierarchy();
    }
    return false;
}

ControlState ControlRegistry::StateOf(const Selectable& control) {
    ControlState state;
    GameObject& object = control.gameObject();
    if (auto* rect = object.GetComponent<RectTransform>()) state.screenRect = rect->screenRect();
    state.visible = Visible(control);
    state.interactable = state.visible && control.IsInteractable();
    if (auto* text = object.GetComponentInChildren<Text>()) state.text = text->text;
    return state;
}

}  // namespace bq
