#pragma once
// Behaviour attached to scene objects.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/routine/routine.h"
#include "platform/routine/routine_handle.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/runtime/object_template.h"

namespace bq {

class Runtime;
class Scene;
class Transform;

// A piece of behaviour on a GameObject. The runtime calls its hooks at fixed moments:
//   Awake      once, when its object is first active in the hierarchy (at creation for an
//              active object; held back until a running builder returns);
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, in the frame after it was first enabled, before its first Update;
//   Update     every frame while active and enabled (frame stage 3);
//   LateUpdate every frame after all per-frame work (frame stage 7);
//   OnDisable  each time it stops being active and enabled, and before OnDestroy;
//   OnDestroy  when it is removed, only if it had Awake;
//   OnApplicationPause/Focus/Quit  to every active and enabled component.
// Designer fields are plain public members, set by the scene's builders before Awake.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults only note that they ran, so the frame passes stop calling them (most
    // components never override them).
    virtual void Update() { emptyUpdate_ = true; }
    virtual void LateUpdate() { emptyLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;
    // The object's name, as components are named after their object.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the object is active in the hierarchy and the component enabled.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    // Refused (logged, empty handle) while the object is inactive or being destroyed. The
    // routine stops when the object is deactivated or destroyed or this component destroyed;
    // disabling the component alone does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    // A delayed call: fn runs after this many seconds of scaled time, as a routine of this
    // component (so deactivation cancels it).
    RoutineHandle InvokeAfter(float seconds, std::function<void()> fn);

    // Shorthands for the scene's operations, as component code calls them most.
    void Destroy(GameObject* object) const;
    void Destroy(Component* component) const;
    GameObject* Instantiate(const Template& builder, Transform* parent = nullptr) const;

  private:
    friend class Scene;
    friend class GameObject;
    friend class ComponentRegistry;

    GameObject* gameObject_ = nullptr;
    std::size_t registryIndex_[3] = {0, 0, 0};  // places in the registry's three lists
    bool emptyUpdate_ = false;                  // Update is the default, which does nothing
    bool emptyLateUpdate_ = false;
    bool enabled_ = true;          // the component's own switch
    bool heldBack_ = true;         // creation work waits (not yet attached, or a builder runs)
    bool awakened_ = false;        // Awake has run
    bool live_ = false;            // OnEnable delivered and OnDisable not since
    bool started_ = false;         // Start has run
    bool startQueued_ = false;     // waits in the start queue
    bool destroyPending_ = false;  // Destroy was called; removed at the end of the frame
    bool dying_ = false;           // its removal is running now
    bool destroyHookDone_ = false;
};

}  // namespace bq
