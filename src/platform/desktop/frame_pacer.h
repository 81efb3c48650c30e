#pragma once
// Keeps the window's frames to the game's frame-rate cap on any display.

#include <cstdint>
#include <functional>

namespace bq {

// The frame cap. Vsync cannot be trusted to throttle (under Xvfb the swap interval is refused,
// under the offscreen driver it is accepted and nothing waits), so every frame ends by waiting
// for its deadline: sleep for most of the wait, spin the last stretch. A frame that overran by
// more than a whole frame moves the deadline to now instead of rushing to catch up.
//
// Time comes from the functions given (SDL's performance counter in the game, a fake clock in
// tests).
class FramePacer {
  public:
    struct Clock {
        std::function<uint64_t()> now;           // counter ticks
        uint64_t frequency = 1;                  // ticks per second
        std::function<void(uint32_t ms)> sleep;  // a coarse wait
    };

    explicit FramePacer(Clock clock);

    // Waits until the next frame is due for a cap of FPS frames per second (<= 0: no cap,
    // returns at once) and returns the seconds since the previous call.
    double Wait(int fps);
    // Restarts the measure, e.g. after the game was paused in the background.
    void Reset();

  private:
    Clock clock_;
    uint64_t last_ = 0;
    uint64_t deadline_ = 0;
};

}  // namespace bq
