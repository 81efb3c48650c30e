/*
 * Changes an object's activity and component list, and reports both to the layout count and the
 * scene. A component is added in two steps, Attach for ownership and the back pointer, then
 * Activate for registration, so fields can be set in between.
 */
#include "platform/runtime/game_object.h"

#include "platform/runtime/layout_changes.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"

namespace bq {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || dying_ || !alive()) return;
    activeSelf_ = active;
    transform_.LayoutChanged();
    scene_->RefreshActive(*this);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent()) {
        Log::Warning("runtime", "DontDestroyOnLoad on '" + name +
                                    "', which is not a root object: it survives only as a root");
    }
    dontDestroyOnLoad_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    // Remembered misses would otherwise hide the new component from GetComponent.
    found_.clear();
    ++componentChanges_;
    transform_.LayoutChanged();
}

void GameObject::Activate(Component& component) {
    scene_->RegisterComponent(component);
}

}  // namespace bq
