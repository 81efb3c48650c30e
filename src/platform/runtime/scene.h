#pragma once
// The scene: every object of the running game.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/component_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"

namespace bq {

class Runtime;

// Owns every GameObject (and through them every component) and carries out the lifecycle:
// creation work when objects appear or first become active, enable and disable on every
// change of active-in-hierarchy, Start before the first Update, the per-frame passes, and
// removal at the end of the frame. The frame itself (the order of the passes) is Runtime's.
//
// Memory of removed objects is kept until no hook or routine is on the stack, so code that
// destroys its own object (even immediately) may finish its function safely.
class Scene {
  public:
    explicit Scene(Runtime& runtime);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return runtime_; }
    // The name of the loaded scene ("" before any load).
    const std::string& name() const { return name_; }
    // The changes a UI layout walk of this scene could see, counted.
    LayoutChanges& layoutChanges() { return layoutChanges_; }

    // A new, active object under parent (nullptr: a root), as its last child.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Runs a builder; creation work (Awake, OnEnable) of everything made while it runs waits
    // until the outermost builder returns, then runs in creation order. The root ends up
    // under parent even if the builder ignored it.
    GameObject* Instantiate(const Template& builder, Transform* parent = nullptr);

    // Removal at the end of the frame (stage 9): until then the object still exists, but its
    // components get no Start, Update or LateUpdate and its routines are stopped now.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Removal now: OnDisable, OnDestroy, and handles read as empty on return.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // "Root/Child/Grandchild" from a root object; a name without '/' matches any object
    // (first in creation order). Inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // Components on objects active in the hierarchy (or on any, if asked), creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (std::size_t i = 0; i < registry_.size(); ++i) {
            Component* c = registry_.at(i);
            if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* match = dynamic_cast<T*>(c)) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (std::size_t i = 0; i < registry_.size(); ++i) {
            Component* c = registry_.at(i);
            if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* match = dynamic_cast<T*>(c)) found.push_back(match);
        }
        return found;
    }

    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size() - objectHoles_; }
    std::size_t componentCount() const { return registry_.liveCount(); }

    // Holds back creation work while it exists, as a running builder does; for code that
    // assembles many objects and sets their fields afterwards (scene builds).
    class CreationHold {
      public:
        explicit CreationHold(Scene& scene);
        CreationHold(const CreationHold&) = delete;
        CreationHold& operator=(const CreationHold&) = delete;
        ~CreationHold();

      private:
        Scene& scene_;
    };
    bool holdingCreation() const { return holdDepth_ > 0; }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Marks a stretch where game code may run; removed objects are freed when the outermost
    // one ends.
    class UserCodeScope {
      public:
        explicit UserCodeScope(Scene& scene) : scene_(scene) { ++scene_.userCodeDepth_; }
        UserCodeScope(const UserCodeScope&) = delete;
        UserCodeScope& operator=(const UserCodeScope&) = delete;
        ~UserCodeScope();

      private:
        Scene& scene_;
    };

    // Frame passes, in the order Runtime::Frame calls them.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RemoveDestroyed();
    void Compact();
    // Calls fn for every active and enabled component, creation order, as a pass does.
    template <class F>
    void ForEachLive(F&& fn) {
        UserCodeScope scope(*this);
        const std::size_t count = registry_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = registry_.at(i);
            if (c && c->live_) fn(*c);
        }
    }
    // Scene change: removes every root not marked to survive, with their hooks.
    void UnloadForSceneChange();
    void DestroyAll();
    void SetName(std::string name) { name_ = std::move(name); }

    // Lifecycle of one component: brings its Awake / enabled state in line with its object.
    void Sync(Component& component);
    void QueueStart(Component& component);
    void RegisterComponent(Component& component);
    void ReleaseHeld();
    // Recomputes active-in-hierarchy below object and syncs every component that changed.
    void RefreshActive(GameObject& object);
    void MarkActive(GameObject& object, std::vector<GameObject*>& changed);
    void StopRoutines(Component& component);

    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Kill(GameObject& object);
    void Kill(Component& component);
    void FreeGraveyard();

    std::vector<Transform*>& rootList() { return roots_; }
    static std::vector<GameObject*> Subtree(GameObject& object);
    static std::vector<Component*> ComponentsOf(const std::vector<GameObject*>& objects);

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; holes until Compact
    std::size_t objectHoles_ = 0;
    std::vector<Transform*> roots_;
    ComponentRegistry registry_;
    LayoutChanges layoutChanges_;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<Component>> held_;
    std::vector<Ref<Object>> doomed_;  // Destroy calls in call order
    int holdDepth_ = 0;
    int userCodeDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

}  // namespace bq
