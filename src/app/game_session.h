#pragma once
// One run of the game with its services, as a front end drives it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/runtime/date_time_offset.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_ad_settings.h"

namespace bq {

struct GameAssets;
class KeyValueStore;

// How a run is set up: the command line's knobs, already checked.
struct SessionOptions {
    std::filesystem::path dataDir;  // saves and logs; empty keeps the store in memory
    std::uint32_t seed = 1;
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
    float dpi = 160;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::optional<DateTimeOffset> clock;  // the wall clock's start; none follows the system
    // The window's clock runs with the system's (shifted to `clock` when given); otherwise the
    // clock stands still between frames and the driver moves it with game time.
    bool systemClock = false;
    // The desktop's own services (a window played by hand): reminders become timers of the
    // user's service manager and the review flow opens the software centre. Otherwise the
    // reminders are only recorded and the review flow is simulated (`review` commands).
    bool desktopServices = false;
    SimulatedAdSettings ads;  // the local ad network's delays, fill rate, ad length
    // A window or a page draws the UI; a headless run has nothing that draws it, so the UI is
    // only laid out each frame, not listed for drawing.
    bool drawn = true;
};

// A run of the game: the runtime with every service the game expects (the persistent store,
// input and the UI's event system, the number culture) and the game scene built from the
// assets. Destroying the session removes every object (OnDisable, OnDestroy) and closes the
// store after committing; the quit hooks run only if runtime().Quit() was called first. A
// new session on the same data directory is a restart.
class GameSession {
  public:
    GameSession(const SessionOptions& options, std::shared_ptr<const GameAssets> assets);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Runtime& runtime() { return *runtime_; }
    const SessionOptions& options() const { return options_; }
    const GameAssets& assets() const { return *assets_; }

  private:
    SessionOptions options_;
    std::shared_ptr<const GameAssets> assets_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace bq
