#pragma once
// Runs the started routines once per frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/routine/coroutine.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_handle.h"

namespace bq {

class RoutineScheduler;

// One started routine: the outermost coroutine frame (which owns every nested one) and the
// innermost frame, the one whose wait is tested each frame.
struct RoutineTask {
    uint64_t id = 0;
    const void* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    coro::coroutine_handle<RoutinePromise> root;
    coro::coroutine_handle<RoutinePromise> leaf;
    bool running = false;        // its code is on the stack right now
    bool stopRequested = false;  // stopped while running: retired when it next suspends
    bool finished = false;       // the outermost routine returned (or one threw)
    bool dead = false;           // frames destroyed; the slot goes at the next compaction
};

// The routines of one run, kept in start order, which is also the order they resume in each
// frame. Owners are opaque keys (the runtime uses the component), so stopping "everything of
// this component" needs no knowledge of components here.
//
// Stopping is always safe: a routine that stops itself (or has its owner destroyed) while its
// code runs keeps running to its next wait or its end, and only then is its frame destroyed.
// The per-frame pass allocates nothing; routines started during the pass wait for the next
// one (they already ran up to their first wait).
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; empty handle for an empty routine.
    RoutineHandle Start(Routine routine, const void* owner);
    // Stopping a routine that has ended, or an empty handle, does nothing.
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    void StopEverything();

    bool IsRunning(RoutineHandle handle) const;
    int CountFor(const void* owner) const;
    std::size_t size() const { return tasks_.size() - dead_; }

    // The frame number waits are stamped with (the runtime's frame count).
    void BeginFrame(int frame) { frame_ = frame; }
    int frame() const { return frame_; }

    // Frame stage 4: resumes, in start order, every routine whose wait is over.
    void Resume(float deltaTime, float unscaledDeltaTime);

  private:
    RoutineTask* FindLive(uint64_t id) const;
    void Stop(RoutineTask& task);
    // Resumes the innermost frame; retires the task if it ended or was stopped meanwhile.
    void Run(RoutineTask& task);
    void Retire(RoutineTask& task);
    bool WaitIsOver(RoutineTask& task, float deltaTime, float unscaledDeltaTime);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::unordered_map<const void*, int> perOwner_;
    std::size_t dead_ = 0;
    uint64_t lastId_ = 0;
    int frame_ = 0;
    bool resuming_ = false;
};

}  // namespace bq
