#pragma once
// Scene objects.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace bq {

class Component;
class Scene;

// A thing in the scene: a name, an active switch, a place in the hierarchy (its Transform)
// and a list of components. Only the Scene makes and removes objects. An object is active in
// the hierarchy when it and all its ancestors are active; its components' hooks run only
// then.
class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string name;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Changing it enables or disables the components of every object whose active-in-hierarchy
    // changes (Awake first for those never active before); deactivating stops their routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component built from args. Its creation work (Awake, OnEnable) runs now if the
    // object is active and no builder is running, otherwise when that becomes true.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        Activate(*raw);
        return raw;
    }
    // Adds a component and lets configure set its designer fields before any creation work.
    template <class T>
    T* AddComponentWith(const std::function<void(T&)>& configure) {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component));
        if (configure) configure(*raw);
        Activate(*raw);
        return raw;
    }

    // First component of type T (or derived from it), nullptr if none.
    template <class T>
    T* GetComponent() const {
        // The layout asks the same few questions of every UI object many times a frame, and
        // a miss through dynamic_cast walks every component's class tree: answers (misses
        // too) are kept until the component list changes.
        const std::type_info* type = &typeid(T);
        for (const Found& found : found_) {
            if (found.type == type) return static_cast<T*>(found.component);
        }
        T* answer = nullptr;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match) {
                answer = match;
                break;
            }
        }
        found_.push_back({type, const_cast<void*>(static_cast<const void*>(answer))});
        return answer;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // This object first, then its descendants depth first; inactive objects are skipped
    // unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponentsInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Marks the object to survive scene loads. Only root objects survive, as in the engines
    // the game's design follows; a child is marked but warned about.
    void DontDestroyOnLoad();
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    // Components in the order they were added (for tools and the state dump).
    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t index) const { return components_[index].get(); }
    // How many times a component was added to or removed from this object (or the object
    // removed): what was learnt about its component list holds while this stays the same.
    std::uint64_t componentChanges() const { return componentChanges_; }

    // What the UI layout keeps about this object (which of its components are UI parts), held
    // by the object itself so the layout, which visits every UI object several times a frame,
    // needs no lookup; freed with the object.
    struct LayoutNotes {
        virtual ~LayoutNotes() = default;
    };
    LayoutNotes* layoutNotes() const { return layoutNotes_.get(); }
    void SetLayoutNotes(std::unique_ptr<LayoutNotes> notes) const { layoutNotes_ = std::move(notes); }

  private:
    friend class Scene;
    friend class Transform;

    GameObject(Scene& scene, std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void Activate(Component& component);

    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match) out.push_back(match);
        }
    }
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectComponents(out);
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectComponentsInChildren(out, includeInactive);
        }
    }

    struct Found {
        const std::type_info* type;
        void* component;  // the T* GetComponent<T> answered, or nullptr
    };

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;  // GetComponent's answers since components_ last changed
    mutable std::unique_ptr<LayoutNotes> layoutNotes_;
    std::uint64_t componentChanges_ = 0;
    std::size_t sceneIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
};

}  // namespace bq

// Component's inline helpers need GameObject complete, and users of GameObject need Component.
#include "platform/runtime/component.h"
