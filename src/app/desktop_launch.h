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
// The window lives in a module of its own (BQ_WINDOW_MODULE) that this loads first: a run
// without a window never loads SDL, OpenGL, X11 or the sound libraries. When the module is
// missing or belongs to another build this says so on standard error and returns 2.
int LaunchDesktop(const CommandLine& commandLine, SessionOptions options,
                  const std::function<std::shared_ptr<const GameAssets>()>& assets,
                  const std::shared_ptr<AnalyticsRecorder>& analytics,
                  const std::shared_ptr<RecordingHaptics>& haptics,
                  const std::shared_ptr<RecordingAudio>& sounds,
                  std::chrono::steady_clock::time_point startedAt);

// What the window's module exports, under the C name kWindowModuleSymbol. The module is built
// with the program and calls into it, so a module from another build is refused: its version
// and this interface's number must both match.
inline constexpr int kWindowModuleInterface = 1;
inline constexpr const char* kWindowModuleSymbol = "bq_window_module";
struct WindowModule {
    int interface;
    const char* version;
    int (*launch)(const CommandLine&, SessionOptions,
                  const std::function<std::shared_ptr<const GameAssets>()>&,
                  const std::shared_ptr<AnalyticsRecorder>&, const std::shared_ptr<RecordingHaptics>&,
                  const std::shared_ptr<RecordingAudio>&, std::chrono::steady_clock::time_point);
};

}  // namespace bq
