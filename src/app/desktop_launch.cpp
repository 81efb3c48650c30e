// The window's module (brawnquest-window.so): the game in a window, loaded by the program
// (app/window_module.cpp) only when it opens one.

#include "app/desktop_launch.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/game_controls.h"
#include "app/game_driver_host.h"
#include "platform/audio/recording_audio.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/headless/headless_driver.h"
#include "platform/openal/openal_audio.h"
#include "platform/runtime/log.h"
#include "platform/text/outside_text.h"
#include "scene/game_assets.h"

namespace bq {

namespace {

// What the window's session keeps alive: the run, its driver and the script.
struct WindowedGame {
    std::unique_ptr<GameDriverHost> host;
    std::unique_ptr<HeadlessDriver> driver;
    std::unique_ptr<std::istringstream> script;
};

int RunWindow(const CommandLine& cl, SessionOptions options,
              const std::function<std::shared_ptr<const GameAssets>()>& assets,
              const std::shared_ptr<AnalyticsRecorder>& analytics,
              const std::shared_ptr<RecordingHaptics>& haptics, const std::shared_ptr<RecordingAudio>& sounds,
              std::chrono::steady_clock::time_point startedAt) {
    DesktopOptions desktop;
    desktop.applicationId = BQ_APP_ID;  // the desktop entry's id, so docks match the window
    desktop.startedAt = startedAt;
    desktop.screenshotDirectory = options.dataDir;  // F12 screenshots go beside the saves
    if (cl.screenshot) desktop.screenshot = *cl.screenshot;
    desktop.screenshotAfter = cl.screenshotAfter.value_or(0.0f);
    desktop.showDebugPanel = cl.debugPanel;
    desktop.dpi = cl.dpi;
    desktop.controls = GameControls();
    const float scriptDt = cl.dt.value_or(1.0f / 60.0f);
    const auto scriptPath = cl.script;
    // The window keeps the system's time; reminders and the software centre are the desktop's
    // only in a game played by hand, never in a scripted one (screenshots, smoke tests).
    options.systemClock = true;
    options.desktopServices = !scriptPath;
    // The script's verdict outlives the session the window releases when it closes.
    auto scriptFailed = std::make_shared<bool>(false);
    // The speakers only for a game played by hand: a driver records its sounds, and a
    // screenshot run (the front door's test, CI) stays off the device.
    if (!sounds && !cl.screenshot) {
        if (auto device = OpenAlAudio::Open()) AudioOutput::Install(device);
    }

    const int code = RunDesktop(desktop, [=](const DesktopScreen& screen) mutable {
        DesktopSession session;
        // The game's first frame sees the real window.
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.dpi = cl.dpi.value_or(screen.dpi);
        const std::shared_ptr<const GameAssets> loaded = assets();
        session.sprites = loaded->sprites;
        auto game = std::make_shared<WindowedGame>();
        game->host = std::make_unique<GameDriverHost>(options, loaded, analytics, haptics, sounds);
        game->driver = std::make_unique<HeadlessDriver>(*game->host, scriptDt, std::cout, std::cerr);
        game->host->SetDriver(game->driver.get());
        if (scriptPath) {
            // main() has read it once already and refused it then if it could not be read.
            std::string why;
            if (std::optional<std::string> text = ReadOutsideFile(*scriptPath, why)) {
                game->script = std::make_unique<std::istringstream>(std::move(*text));
                game->driver->reportLinesAfterKill = true;
            } else {
                Log::Error("app", "cannot read the script " + *scriptPath + ": it " + why);
            }
        }
        GameDriverHost* host = game->host.get();
        session.runtime = &host->runtime();
        session.currentRuntime = [host] { return &host->runtime(); };
        // Named controls are pressed by the front end itself; only Esc on the settings panel
        // needs the game's knowledge.
        session.pressControl = [host](std::string_view name) {
            return GamePressesControl(host->runtime(), name);
        };
        if (game->script) {
            WindowedGame* raw = game.get();
            session.stepScript = [raw, scriptFailed](float) {
                const bool more = raw->driver->StepScript(*raw->script);
                *scriptFailed = raw->driver->scriptExitCode() != 0;
                return more;
            };
        }
        session.owner = game;
        return session;
    });
    return code == 0 && *scriptFailed ? 1 : code;
}

}  // namespace

}  // namespace bq

// The program looks the module's entry up by this name (kWindowModuleSymbol).
extern "C" {
extern const bq::WindowModule bq_window_module;
const bq::WindowModule bq_window_module = {bq::kWindowModuleInterface, BQ_VERSION, &bq::RunWindow};
}
