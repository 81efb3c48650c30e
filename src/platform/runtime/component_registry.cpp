/*
 * Keeps components in three creation-ordered lists, each component storing its position in every
 * list in registryIndex_. Add appends, Remove blanks a slot and Skip records a class whose hook is
 * the empty default; Compact later closes the gaps and rewrites the positions. The record of empty
 * classes is static, so all registries share it.
 */
#include "platform/runtime/component_registry.h"

#include <limits>
#include <typeindex>
#include <unordered_set>

#include "platform/runtime/component.h"

namespace bq {

namespace {

// As the largest size_t it fails every "index < size" test, so Wake and Remove pass over an
// unlisted component without a special case.
constexpr std::size_t kNotListed = std::numeric_limits<std::size_t>::max();

std::unordered_set<std::type_index>& EmptyHookClasses(std::size_t list) {
    static std::unordered_set<std::type_index> classes[3];
    return classes[list];
}

}  // namespace

// typeid on the reference gives the dynamic class, so a subclass that overrides the hook is not
// mistaken for its base. The empty() test saves hashing while nothing has been recorded.
bool ComponentRegistry::KnownEmpty(std::size_t list, const Component& component) {
    const auto& classes = EmptyHookClasses(list);
    return !classes.empty() && classes.contains(std::type_index(typeid(component)));
}

void ComponentRegistry::Skip(Pass pass, const Component& component) {
    EmptyHookClasses(Index(pass)).insert(std::type_index(typeid(component)));
    // Compact only tests this for zero, so it need not match the number of entries that will
    // leave.
    ++stale_[Index(pass)];
}

void ComponentRegistry::Add(Component& component) {
    for (std::size_t list = 0; list < 3; ++list) {
        if (list > 0 && KnownEmpty(list, component)) {
            component.registryIndex_[list] = kNotListed;
            continue;
        }
        component.registryIndex_[list] = lists_[list].size();
        lists_[list].push_back(&component);
        mayRun_[list].push_back(1);
    }
}

void ComponentRegistry::Wake(const Component& component) {
    for (std::size_t list = 1; list < 3; ++list) {
        const std::size_t index = component.registryIndex_[list];
        // The pointer is compared too, because a component that was never added still has index 0,
        // which may be another's slot.
        if (index < lists_[list].size() && lists_[list][index] == &component) mayRun_[list][index] = 1;
    }
}

void ComponentRegistry::Remove(Component& component) {
    bool removed = false;
    for (std::size_t list = 0; list < 3; ++list) {
        const std::size_t index = component.registryIndex_[list];
        auto& items = lists_[list];
        if (index < items.size() && items[index] == &component) {
            // Blanking the slot also makes a second Remove harmless: the pointer no longer
            // matches, so no count moves twice.
            items[index] = nullptr;
            if (list == 0) removed = true;
            if (list > 0) ++stale_[list];
        }
    }
    if (removed) ++holes_;
}

void ComponentRegistry::Compact() {
    for (std::size_t list = 0; list < 3; ++list) {
        // The full list is long and walked by no per-frame pass: its holes wait until
        // they are a quarter of it, so a frame that removes a few components does not move
        // every other one (each entry is moved once per as many removals as a quarter of the list).
        if (list == 0 ? !ManyHoles(holes_, lists_[0].size()) : stale_[list] == 0) continue;
        auto& items = lists_[list];
        auto& mayRun = mayRun_[list];
        std::size_t out = 0;
        for (std::size_t in = 0; in < items.size(); ++in) {
            Component* component = items[in];
            if (!component) continue;
            if (list > 0 && KnownEmpty(list, *component)) {
                component->registryIndex_[list] = kNotListed;
                continue;
            }
            component->registryIndex_[list] = out;
            // The byte moves with its entry, so a parked component stays parked. Since out never
            // passes in, shifting down in place overwrites nothing unread.
            mayRun[out] = mayRun[in];
            items[out++] = component;
        }
        items.resize(out);
        mayRun.resize(out);
        stale_[list] = 0;
        if (list == 0) holes_ = 0;
    }
}

}  // namespace bq
