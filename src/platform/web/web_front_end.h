#pragma once
// The browser front end: the game on a WebGL 2 canvas, played with touch, mouse and keys.
//
// Built only by the web preset (emscripten). Like the desktop front end it reaches the game
// only through the Runtime and the hooks of WebSession, and is handed the game's keys, help
// text and icons; it draws with the shared renderer (platform/gl).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/front_end/front_end_controls.h"

namespace bq {

class Runtime;
class SpriteBook;

struct WebOptions {
    std::string canvas = "#canvas";  // the page's canvas element, as a CSS selector
    FrontEndControls controls;
    std::shared_ptr<const SpriteBook> sprites;
    std::filesystem::path fontDirectory = "/fonts";  // in the page's packed files
    // The widest the game's portrait surface gets, width over height; a wider window shows it
    // in the middle with dark bars beside it.
    float maxAspect = 9.0f / 16.0f;
    double startedAtMs = 0;  // emscripten_get_now() when main() began, for the figures
    // Opens the sound device; called once, inside the player's first touch, click or key press
    // (a browser keeps a page's sound off until then, and so does the game).
    std::function<void()> openAudio;
};

// The canvas as the game session should see it before it builds its scene.
struct WebScreen {
    int width = 1080;
    int height = 1920;
    float dpi = 96;
};

// The running game as the page drives it. Only `runtime` is required.
struct WebSession {
    Runtime* runtime = nullptr;
    // For hosts whose run can change (the driver's `restart`): asked after every driver line.
    std::function<Runtime*()> currentRuntime;
    // The game's own press of a named control before the front end tries it (Esc's "close").
    std::function<bool(std::string_view control)> pressControl;
    // Runs one headless-driver line on the live game and returns its output (Module.driver).
    std::function<std::string(std::string_view line)> driverLine;
    std::shared_ptr<void> owner;  // kept alive as long as the page runs
};

using WebSessionFactory = std::function<WebSession(const WebScreen& screen)>;

// Makes the WebGL 2 context, builds the session and hands the frames to the browser; returns
// at once (false, logged, when the canvas has no WebGL 2 or the session no runtime). The game
// then runs for as long as the page lives.
bool RunWeb(const WebOptions& options, const WebSessionFactory& makeSession);

}  // namespace bq
