/*
 * Connects a component to the object, scene and runtime it belongs to. Every accessor starts from
 * gameObject_, which GameObject::Attach sets, so a component's constructor can't use them.
 * SetEnabled hands hook work to Scene::Sync, while routines go to the runtime's routine set with
 * this component as their owner.
 */
#include "platform/runtime/component.h"

#include <utility>

#include "platform/runtime/layout_changes.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"

namespace bq {

Transform& Component::transform() const {
    return gameObject_->transform();
}

Scene& Component::scene() const {
    return gameObject_->scene();
}

Runtime& Component::runtime() const {
    return scene().runtime();
}

const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    transform().LayoutChanged();
    // While creation work is held back, the new flag is only recorded and no Sync runs here.
    if (heldBack_) return;
    Scene::UserCodeScope scope(scene());
    scene().Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!alive() || dying_ || destroyPending_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("runtime",
                     "routine not started on '" + name() + "': its object is inactive or destroyed");
        return {};
    }
    Scene::UserCodeScope scope(scene());
    return runtime().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    runtime().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    runtime().routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return runtime().routines().IsRunning(handle);
}

namespace {

// Both parameters are taken by value because the coroutine frame outlives the InvokeAfter call; a
// reference to fn would dangle once the wait ends. An empty fn is skipped, as calling one throws.
Routine CallAfter(float seconds, std::function<void()> fn) {
    co_await Seconds{seconds};
    if (fn) fn();
}

}  // namespace

RoutineHandle Component::InvokeAfter(float seconds, std::function<void()> fn) {
    return StartRoutine(CallAfter(seconds, std::move(fn)));
}

void Component::Destroy(GameObject* object) const {
    scene().Destroy(object);
}

void Component::Destroy(Component* component) const {
    scene().Destroy(component);
}

GameObject* Component::Instantiate(const Template& builder, Transform* parent) const {
    return scene().Instantiate(builder, parent);
}

}  // namespace bq
