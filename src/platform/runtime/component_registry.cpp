#include "platform/runtime/component_registry.h"

#include "platform/runtime/component.h"

namespace bq {

void ComponentRegistry::Add(Component& component) {
    for (std::size_t list = 0; list < 3; ++list) {
        component.registryIndex_[list] = lists_[list].size();
        lists_[list].push_back(&component);
    }
}

void ComponentRegistry::Remove(Component& component) {
    bool removed = false;
    for (std::size_t list = 0; list < 3; ++list) {
        const std::size_t index = component.registryIndex_[list];
        auto& items = lists_[list];
        if (index < items.size() && items[index] == &component) {
            items[index] = nullptr;
            if (list == 0) removed = true;
            if (list > 0) ++stale_[list];
        }
    }
    if (removed) ++holes_;
}

void ComponentRegistry::Compact() {
    for (std::size_t list = 0; list < 3; ++list) {
        if (list == 0 ? holes_ == 0 : stale_[list] == 0) continue;
        auto& items = lists_[list];
        std::size_t out = 0;
        for (Component* component : items) {
            if (!component) continue;
            if (list == Index(Pass::Update) && component->emptyUpdate_) continue;
            if (list == Index(Pass::LateUpdate) && component->emptyLateUpdate_) continue;
            component->registryIndex_[list] = out;
            items[out++] = component;
        }
        items.resize(out);
        stale_[list] = 0;
    }
    holes_ = 0;
}

}  // namespace bq
