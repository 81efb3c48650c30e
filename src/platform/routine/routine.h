#pragma once
// Timed sequences written as C++20 coroutines, and what they can wait for.
//
//   Routine GameManager::CharacterCreator() {
//       co_await Until([] { return UIManager::instance; });
//       UIManager::instance->CharacterCreator->Show();
//   }
//
// A routine is started on a component (Component::StartRoutine), which runs it at once up to
// its first wait; from then on the runtime's routine scheduler resumes it in frame stage 4.
// Every wait that suspends is tested for the first time in the frame after the one it began
// in, so `co_await NextFrame{}` always lets exactly one frame pass. Until and While look at
// their condition at once and do not suspend when it already holds. Member-function routines
// keep `this`; the runtime stops them before their component goes away. Lambdas that are
// coroutines must not capture: the captures die with the lambda, not with the routine.
// A condition given to `co_await Until(...)` captures pointers or references only: GCC 12
// destroys the captures of a co_await's temporaries twice, so a captured shared_ptr is
// released once too often (keep the owner in a local and capture its .get()).

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/routine/coroutine.h"

namespace bq {

class Routine;
class RoutinePromise;
struct RoutineTask;

// What a suspended routine waits for; the scheduler tests it once per frame.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, While };
    Kind kind = Kind::None;
    int sinceFrame = 0;    // frame the wait began in; tested from the next frame on
    double remaining = 0;  // seconds left, for Seconds and RealSeconds
    std::function<bool()> predicate;
};

// Ends a routine's frame: hands control back to the routine that awaited it, if any.
struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<RoutinePromise> self) noexcept;
    void await_resume() const noexcept {}
};

// The coroutine state behind a Routine: its current wait, the routine awaiting it and the
// scheduler task it belongs to.
class RoutinePromise {
  public:
    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    RoutineFinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // A throwing routine is a programmer's mistake: it is logged and its whole task ends.
    void unhandled_exception() noexcept;

    RoutineWait wait;
    coro::coroutine_handle<RoutinePromise> parent;
    RoutineTask* task = nullptr;
};

// A timed sequence (a coroutine returning Routine). Owns its coroutine frame until a scheduler
// takes it; awaiting one routine from another runs it nested: it starts at once and the
// awaiting routine continues when it ends.
class [[nodiscard]] Routine {
  public:
    using promise_type = RoutinePromise;
    using Handle = coro::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives the frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Nested use: `co_await Child();`.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A number of seconds, of any arithmetic type (Seconds{2} and Seconds{0.5} both read well).
template <class N>
concept WaitDuration = std::is_arithmetic_v<N>;

// A wait condition: anything callable whose result tests as a bool (a Ref, a pointer), since
// the game's waits are mostly "until that instance exists".
template <class F>
concept WaitCondition = std::invocable<F&>;

// Base of the timed waits: records the wait in the suspending routine.
struct RoutineAwaiter {
    RoutineWait::Kind kind;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<RoutinePromise> self) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine stage.
struct NextFrame : RoutineAwaiter {
    NextFrame() : RoutineAwaiter{RoutineWait::Kind::NextFrame} {}
};

// Waits this many seconds of scaled game time: stands still while timeScale is 0. At least
// one frame passes, even for zero seconds.
struct Seconds : RoutineAwaiter {
    template <WaitDuration N>
    Seconds(N duration) : RoutineAwaiter{RoutineWait::Kind::Seconds, static_cast<double>(duration)} {}
};

// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds : RoutineAwaiter {
    template <WaitDuration N>
    RealSeconds(N duration) : RoutineAwaiter{RoutineWait::Kind::RealSeconds, static_cast<double>(duration)} {}
};

// Base of the condition waits.
struct ConditionAwaiter {
    template <WaitCondition F>
    ConditionAwaiter(RoutineWait::Kind k, F f)
        : kind(k), predicate([f = std::move(f)]() mutable { return static_cast<bool>(f()); }) {}

    void await_suspend(coro::coroutine_handle<RoutinePromise> self) noexcept;
    void await_resume() const noexcept {}

    RoutineWait::Kind kind;
    std::function<bool()> predicate;
};

// Waits until the condition holds; goes straight on if it already does.
struct Until : ConditionAwaiter {
    template <WaitCondition F>
    Until(F f) : ConditionAwaiter(RoutineWait::Kind::Until, std::move(f)) {}
    bool await_ready() { return predicate(); }
};

// Waits while the condition holds; goes straight on if it already does not.
struct While : ConditionAwaiter {
    template <WaitCondition F>
    While(F f) : ConditionAwaiter(RoutineWait::Kind::While, std::move(f)) {}
    bool await_ready() { return !predicate(); }
};

}  // namespace bq
