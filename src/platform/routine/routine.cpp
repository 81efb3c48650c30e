/*
 * Passes control between nested routines and records what a suspended one waits for. Awaiting a
 * child links it to its parent and makes it the task's leaf, the frame the scheduler tests and
 * resumes; when the child ends, the parent becomes the leaf again. The wait awaiters only fill in
 * the promise's `wait`, which the scheduler reads on later frames.
 */
#include "platform/routine/routine.h"

#include <exception>
#include <string>

#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/log.h"

namespace bq {

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(Routine::Handle::from_promise(*this));
}

void RoutinePromise::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrowing the exception in flight gives access to its text; one not derived from
        // std::exception keeps the default above.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("routine", "a routine threw and was ended: " + what);
    // The awaiting routines must not carry on as if the child had succeeded.
    if (task) task->finished = true;
    // With no parent, the final awaiter that runs next returns to the scheduler, which destroys
    // the whole chain from the root.
    parent = {};
}

coro::coroutine_handle<> RoutineFinalAwaiter::await_suspend(
    coro::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    RoutineTask* task = promise.task;
    if (promise.parent) {
        // Must precede the parent's resumption: its next wait is looked up through the leaf.
        if (task) task->leaf = promise.parent;
        return promise.parent;
    }
    if (task) task->finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(coro::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& child = handle_.promise();
    child.parent = parent;
    // Inherited so that waits inside the child find the scheduler's frame number.
    child.task = parent.promise().task;
    if (child.task) child.task->leaf = handle_;
    // Symmetric transfer: the child starts now without growing the stack.
    return handle_;
}

namespace {

int CurrentFrame(const RoutinePromise& promise) {
    return promise.task && promise.task->scheduler ? promise.task->scheduler->frame() : 0;
}

}  // namespace

void RoutineAwaiter::await_suspend(coro::coroutine_handle<RoutinePromise> self) const noexcept {
    RoutineWait& wait = self.promise().wait;
    wait.kind = kind;
    // A wait stamped in frame 7 is first tested in frame 8.
    wait.sinceFrame = CurrentFrame(self.promise());
    wait.remaining = seconds;
    // Frees the captures of an earlier condition.
    wait.predicate = nullptr;
}

void ConditionAwaiter::await_suspend(coro::coroutine_handle<RoutinePromise> self) noexcept {
    RoutineWait& wait = self.promise().wait;
    wait.kind = kind;
    wait.sinceFrame = CurrentFrame(self.promise());
    wait.remaining = 0;
    wait.predicate = std::move(predicate);
}

}  // namespace bq
