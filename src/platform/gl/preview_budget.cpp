/*
 * Decides whether a frame may make a preview picture, by adding the time already spent to the last
 * measured costs.
 */
#include "platform/gl/preview_budget.h"

#include <chrono>

namespace bq {

double SteadyClockMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PreviewBudget::FrameBegins(double nowMs) {
    // Runs before the flags are reset, since it judges the frame just ended; a frame that asked
    // for nothing leaves the count unchanged.
    if (taken_) {
        framesWaited_ = 0;
    } else if (refused_) {
        ++framesWaited_;
    }
    timed_ = true;
    frameStart_ = nowMs;
    taken_ = false;
    refused_ = false;
    warmed_ = false;
}

bool PreviewBudget::HasRoom(double nowMs) {
    if (!timed_) return true;
    if (warmed_) return false;
    if (!taken_ && framesWaited_ >= kMostFramesWaited) return true;
    if ((nowMs - frameStart_) + pictureMs_ + drawMs_ <= kFrameMs) return true;
    refused_ = true;
    return false;
}

void PreviewBudget::Warmed() {
    taken_ = true;
    warmed_ = true;
}

void PreviewBudget::PictureTook(double ms) {
    taken_ = true;
    pictureMs_ = ms;
}

}  // namespace bq
