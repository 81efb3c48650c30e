#include "platform/runtime/time.h"

#include <algorithm>

namespace bq {

void Time::Advance(float realDt) {
    // The comparison is false for NaN too, so a broken clock reading never poisons time.
    if (!(realDt > 0)) realDt = 0;
    float scale = timeScale > 0 ? timeScale : 0.0f;
    unscaledDeltaTime = realDt;
    deltaTime = std::min(realDt, maximumDeltaTime) * scale;

    timeAsDouble += deltaTime;
    unscaledTimeAsDouble += realDt;
    timeSinceLevelLoadAsDouble += deltaTime;
    time = static_cast<float>(timeAsDouble);
    unscaledTime = static_cast<float>(unscaledTimeAsDouble);
    realtimeSinceStartup = unscaledTime;
    timeSinceLevelLoad = static_cast<float>(timeSinceLevelLoadAsDouble);
    ++frameCount;
}

void Time::ResetLevelTime() {
    timeSinceLevelLoadAsDouble = 0;
    timeSinceLevelLoad = 0;
}

}  // namespace bq
