#pragma once
// Frame time as game code reads it.

namespace bq {

// The clock of one run, advanced once per frame by the runtime. Game code reads it and sets
// timeScale; everything else is written by Advance. The float fields are what game code uses;
// the double twins keep long runs exact (a float second count loses frame-sized steps after
// some hours).
struct Time {
    float deltaTime = 0;           // scaled seconds of this frame: min(real, maximumDeltaTime) * timeScale
    float unscaledDeltaTime = 0;   // real seconds of this frame, uncapped
    float timeScale = 1;           // 0 freezes scaled time (and Seconds waits); negative reads as 0
    float time = 0;                // scaled seconds since the run started
    float unscaledTime = 0;        // real seconds since the run started
    float timeSinceLevelLoad = 0;  // scaled seconds since the scene was last loaded
    float realtimeSinceStartup = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // seconds; caps one long frame (a stall, a debugger)
    int frameCount = 0;                    // frames begun; 1 during the first frame

    double timeAsDouble = 0;
    double unscaledTimeAsDouble = 0;
    double timeSinceLevelLoadAsDouble = 0;

    // Starts a frame that took realDt seconds of wall time (negative or NaN reads as 0).
    void Advance(float realDt);
    // The scene was (re)loaded.
    void ResetLevelTime();
};

}  // namespace bq
