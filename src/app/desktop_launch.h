#pragma once
// Starting the game in a window, when the build has the desktop front end.

#include <chrono>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "app/game_session.h"

namespace bq {

class AnalyticsRecorder;
class RecordingAudio;
class RecordingHaptics;
struct GameAssets;

// Whether a window can be opened here: a display is named, or SDL is told to draw offscreen.
bool DisplayAvailable();
// Whether this build has the desktop front end at all.
bool DesktopFrontEndBuilt();

// Runs the game in a window until it closes; returns the exit code. With `--script` the
// script plays first (its frames are drawn), with `--screenshot` the window is saved and
// the game quits. Returns -1 when this build has no desktop front end.
// `startedAt` is when the process began, for the time-to-first-frame figure in the log.
// `assets` hands over the game's assets, waiting for them if they are still loading: it is
// called once the window and its context are open.
int LaunchDesktop(const CommandLine& commandLine, SessionOptions options,
                  const std::function<std::shared_ptr<const GameAssets>()>& assets,
                  const std::shared_ptr<AnalyticsRecorder>& analytics,
                  const std::shared_ptr<RecordingHaptics>& haptics,
                  const std::shared_ptr<RecordingAudio>& sounds,
                  std::chrono::steady_clock::time_point startedAt);

}  // namespace bq
