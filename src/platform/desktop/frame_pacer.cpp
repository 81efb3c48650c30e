#include "platform/desktop/frame_pacer.h"

#include <utility>

namespace bq {

namespace {
// Below this much time left the wait spins: SDL_Delay may oversleep by a millisecond or two.
constexpr double kSpinSeconds = 0.002;
}  // namespace

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {
    Reset();
}

void FramePacer::Reset() {
    last_ = clock_.now();
    deadline_ = last_;
}

double FramePacer::Wait(int fps) {
    const double frequency = static_cast<double>(clock_.frequency);
    if (fps > 0) {
        const uint64_t period = static_cast<uint64_t>(frequency / fps);
        deadline_ += period;
        uint64_t now = clock_.now();
        if (now > deadline_ + period) {
            // Too far behind (a stall, a breakpoint): start counting from here.
            deadline_ = now;
        } else {
            while (now < deadline_) {
                const double left = static_cast<double>(deadline_ - now) / frequency;
                if (left > kSpinSeconds && clock_.sleep) {
                    clock_.sleep(static_cast<uint32_t>((left - kSpinSeconds) * 1000.0));
                }
                now = clock_.now();
            }
        }
    } else {
        deadline_ = clock_.now();
    }
    const uint64_t now = clock_.now();
    const double elapsed = static_cast<double>(now - last_) / frequency;
    last_ = now;
    return elapsed;
}

}  // namespace bq
