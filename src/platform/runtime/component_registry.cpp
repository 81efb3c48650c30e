#include "platform/runtime/component_registry.h"

#include "platform/runtime/component.h"

namespace bq {

void ComponentRegistry::Add(Component& component) {
    component.registryIndex_ = items_.size();
    items_.push_back(&component);
}

void ComponentRegistry::Remove(Component& component) {
    const std::size_t index = component.registryIndex_;
    if (index < items_.size() && items_[index] == &component) {
        items_[index] = nullptr;
        ++holes_;
    }
}

void ComponentRegistry::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* component : items_) {
        if (!component) continue;
        component->registryIndex_ = out;
        items_[out++] = component;
    }
    items_.resize(out);
    holes_ = 0;
}

}  // namespace bq
