#include "platform/routine/routine_scheduler.h"

#include <algorithm>
#include <utility>

namespace bq {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++lastId_;
    task->owner = owner;
    task->scheduler = this;
    task->root = task->leaf = frame;
    frame.promise().task = task.get();
    RoutineTask& started = *task;
    // Appended, so it resumes after every routine started before it; a pass in progress
    // does not reach it (the pass iterates the size it began with).
    tasks_.push_back(std::move(task));
    ++perOwner_[owner];
    Run(started);
    return {started.id};
}

RoutineTask* RoutineScheduler::FindLive(uint64_t id) const {
    if (id == 0) return nullptr;
    for (const auto& task : tasks_) {
        if (task->id == id) return task->dead ? nullptr : task.get();
    }
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineTask* task = FindLive(handle.id)) Stop(*task);
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.dead) return;
    if (task.running) {
        task.stopRequested = true;
    } else {
        Retire(task);
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    if (CountFor(owner) == 0) return;
    // By index: retiring destroys frames, whose locals may start or stop other routines.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.owner == owner) Stop(task);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) Stop(*tasks_[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineTask* task = FindLive(handle.id);
    return task && !task->finished && !task->stopRequested;
}

int RoutineScheduler::CountFor(const void* owner) const {
    auto it = perOwner_.find(owner);
    return it == perOwner_.end() ? 0 : it->second;
}

void RoutineScheduler::Run(RoutineTask& task) {
    task.leaf.promise().wait.kind = RoutineWait::Kind::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.finished || task.stopRequested) Retire(task);
}

void RoutineScheduler::Retire(RoutineTask& task) {
    if (task.dead) return;
    task.dead = true;
    ++dead_;
    if (auto it = perOwner_.find(task.owner); it != perOwner_.end() && --it->second <= 0) perOwner_.erase(it);
    // The outermost frame owns the nested ones (through the Routine it is awaiting).
    std::exchange(task.root, {}).destroy();
    task.leaf = {};
}

bool RoutineScheduler::WaitIsOver(RoutineTask& task, float deltaTime, float unscaledDeltaTime) {
    RoutineWait& wait = task.leaf.promise().wait;
    if (wait.sinceFrame >= frame_) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            wait.remaining -= deltaTime;
            return wait.remaining <= 0;
        case RoutineWait::Kind::RealSeconds:
            wait.remaining -= unscaledDeltaTime;
            return wait.remaining <= 0;
        case RoutineWait::Kind::Until:
            return wait.predicate();
        case RoutineWait::Kind::While:
            return !wait.predicate();
    }
    return true;
}

void RoutineScheduler::Resume(float deltaTime, float unscaledDeltaTime) {
    resuming_ = true;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read the slot each time: routines started meanwhile may have grown the vector.
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running) continue;
        // Conditions are the routine's own code: a condition that stops its routine must not
        // destroy the frame that holds the condition while it runs.
        task.running = true;
        const bool over = WaitIsOver(task, deltaTime, unscaledDeltaTime);
        task.running = false;
        if (task.stopRequested) {
            Retire(task);
        } else if (over) {
            Run(task);
        }
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (dead_ == 0 || resuming_) return;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& task) { return task->dead; });
    dead_ = 0;
}

}  // namespace bq
