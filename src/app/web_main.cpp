// Brawnquest in the browser: the same game session as the window build, on the page's canvas.

#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "app/game_controls.h"
#include "app/game_driver_host.h"
#include "platform/audio/deferred_audio.h"
#include "platform/headless/driver_command.h"
#include "platform/headless/headless_driver.h"
#include "platform/openal/openal_audio.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/haptics.h"
#include "platform/services/remote_config.h"
#include "platform/services/simulated_ad_settings.h"
#include "platform/web/browser_services.h"
#include "platform/web/web_front_end.h"
#include "scene/game_assets.h"

namespace {

using namespace bq;

// Where the page's packed files are in the virtual file system (see cmake/web.cmake).
constexpr const char* kAssets = "/assets";
constexpr const char* kFonts = "/fonts";
// The page writes remote.json here when the site serves one beside the page.
constexpr const char* kRemoteConfig = "/remote.json";
// Names the save in the browser's storage (no folder: the store keeps it in localStorage).
constexpr const char* kDataDirectory = "/brawnquest";

// The page's run: the game, and the headless driver that Module.driver talks to.
struct PageGame {
    std::unique_ptr<GameDriverHost> host;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<HeadlessDriver> driver;
    int line = 0;

    std::string RunLine(std::string_view text) {
        out.str({});
        err.str({});
        DriverParseResult parsed = ParseDriverLine(text, ++line);
        if (!parsed.error.empty()) return "error: " + parsed.error + "\n";
        if (!parsed.command) return {};
        std::string error;
        if (!driver->Run(*parsed.command, error)) err << "error: " << error << '\n';
        return out.str() + err.str();
    }
};

}  // namespace

int main() {
    const double startedAt = emscripten_get_now();
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(kAssets));
    std::error_code ec;
    if (std::filesystem::is_regular_file(kRemoteConfig, ec)) RemoteConfig::Load(kRemoteConfig);

    SessionOptions options;
    options.dataDir = kDataDirectory;
    // The saves live in localStorage; the folder only holds this visit's log file, in memory
    // (the console shows the same lines).
    std::filesystem::create_directories(kDataDirectory, ec);
    options.ads = SimulatedAdSettings::Load(std::filesystem::path(kAssets) / SimulatedAdSettings::kFileName);
    AnalyticsClient::AddSink(std::make_shared<BrowserAnalyticsSink>());
    Haptics::Install(std::make_shared<BrowserHaptics>());
    // Silent until the first touch: the music the first frame starts moves to the device then.
    auto audio = std::make_shared<DeferredAudio>();
    AudioOutput::Install(audio);

    WebOptions web;
    web.controls = GameControls();
    web.sprites = assets->sprites;
    web.fontDirectory = kFonts;
    web.startedAtMs = startedAt;
    web.openAudio = [audio] { audio->Open(OpenAlAudio::Open()); };
    const bool started = RunWeb(web, [&](const WebScreen& screen) {
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.dpi = screen.dpi;
        auto game = std::make_shared<PageGame>();
        game->host = std::make_unique<GameDriverHost>(options, assets, nullptr, nullptr);
        game->driver = std::make_unique<HeadlessDriver>(*game->host, 1.0f / 60.0f, game->out, game->err);
        game->host->SetDriver(game->driver.get());
        WebSession session;
        GameDriverHost* host = game->host.get();
        PageGame* raw = game.get();
        session.runtime = &host->runtime();
        session.currentRuntime = [host] { return &host->runtime(); };
        session.pressControl = [host](std::string_view name) {
            return GamePressesControl(host->runtime(), name);
        };
        session.driverLine = [raw](std::string_view line) { return raw->RunLine(line); };
        session.owner = game;
        return session;
    });
    if (!started) {
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
        return 1;
    }
    return 0;
}
