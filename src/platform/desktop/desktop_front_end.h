#pragma once
// The desktop front end: the game in a window, played with the mouse like a phone.
//
// Depends on SDL2, OpenGL 3.3 through libepoxy and Dear ImGui; reaches the game only through
// the Runtime and the hooks of DesktopSession, so it runs any game session main() builds.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end/front_end_controls.h"

namespace bq {

class Runtime;
class SpriteBook;

// What main() tells the front end. Every field has a working default.
struct DesktopOptions {
    std::string title = "Brawnquest";
    // The window's class (X11 WM_CLASS, Wayland app_id): a dock matches the window with its
    // launcher by it, so it is the desktop entry's id (and its StartupWMClass). Empty: SDL's
    // default, the executable's name.
    std::string applicationId;
    // Window size in screen units (before high-DPI scaling); 0 fits a 9:19.5 portrait window
    // to the display.
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<float> dpi;  // the runtime's dots per inch; default: the display's (96 if unknown)
    // Write a PNG of the window after this many seconds of play (after the script, if any)
    // and quit.
    std::optional<std::filesystem::path> screenshot;
    float screenshotAfter = 0.0f;  // seconds
    bool vsync = true;
    // Anti-aliasing of the 3D view: samples of multisampling, 0 for none, -1 to choose (4x on a
    // graphics card; one smoothing pass on a software rasteriser, where 4x costs the frame rate).
    int msaaSamples = -1;
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (Debian's fonts-dejavu).
    std::filesystem::path fontDirectory = "/usr/share/fonts/truetype/dejavu";
    // Where F12 screenshots go; empty: the current directory.
    std::filesystem::path screenshotDirectory;
    // The game's keys and help overlay, and its icons: the front end knows none of its own.
    FrontEndControls controls;
    std::shared_ptr<const SpriteBook> sprites;
    // Show the keyboard help overlay / the debug panel at start.
    bool showHelp = false;
    bool showDebugPanel = false;
    // When the process started, for the "first frame drawn after" figure; main() sets it first
    // thing, or the moment the options were made stands in.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

// The drawable surface as the game session should see it before it builds its scene.
struct DesktopScreen {
    int width = 1080;   // pixels
    int height = 1920;  // pixels
    float dpi = 160;
};

// The running game as the front end drives it. Only `runtime` is required.
struct DesktopSession {
    Runtime* runtime = nullptr;
    // For hosts whose run can change (the driver's `restart`): asked after every script step;
    // a different runtime is taken up from then on. Empty: `runtime` stays the run.
    std::function<Runtime*()> currentRuntime;
    // Presses a control by its documented name before the front end tries it itself (the keys'
    // Press and Close commands); returns whether it did. Empty: the front end's own press.
    std::function<bool(std::string_view control)> pressControl;
    // Runs the driver script for one window frame of DT seconds (commands up to and including
    // the frames they advance) and returns whether the script has more to do. While it does, the
    // front end runs no frames of its own; the screenshot's clock starts when it is done.
    std::function<bool(float dt)> stepScript;
    // Keeps the runtime and whatever owns it alive for as long as the window runs; released
    // after the final quit.
    std::shared_ptr<void> owner;
    // The interface's icons, when they come with the session rather than the options (the
    // game's assets may still be loading while the window opens).
    std::shared_ptr<const SpriteBook> sprites;
};

// Makes the session once the window exists, so the game's first frame sees the real screen.
// Returning a session without a runtime ends the front end with exit code 1.
using DesktopSessionFactory = std::function<DesktopSession(const DesktopScreen& screen)>;

// Opens the window, builds the session, runs the game until the window closes, the game quits,
// or the screenshot is written, and returns the process exit code: 0 on a clean exit, 1 when no
// window or GL 3.3 context can be made (or the session fails), 2 when the screenshot could not
// be written.
int RunDesktop(const DesktopOptions& options, const DesktopSessionFactory& makeSession);

}  // namespace bq
