// Brawnquest: picks the front end from the command line and runs the game.

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/desktop_launch.h"
#include "app/game_driver_host.h"
#include "app/game_session.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/haptics.h"
#include "platform/services/local_analytics_sink.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/remote_config.h"
#include "platform/services/simulated_ad_settings.h"
#include "platform/text/date_time_text.h"
#include "platform/text/number_culture.h"
#include "scene/game_assets.h"

namespace {

using namespace bq;

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return std::filesystem::absolute(argv0, ec);
}

int Fail(const std::string& message) {
    std::cerr << "brawnquest: " << message << "\n\n" << CommandLineUsage();
    return 2;
}

int CheckAssets(const GameAssets& assets, const std::filesystem::path& dir) {
    std::vector<std::string> errors = assets.errors;
    // The ad network's knobs are read by their own loader, which reports through the log; the
    // environment is left out so only the file is judged.
    Log::SetListener([&errors](LogLevel level, std::string_view, std::string_view text) {
        if (level >= LogLevel::Warning) errors.emplace_back(text);
    });
    SimulatedAdSettings::Load(dir / SimulatedAdSettings::kFileName,
                              [](const char*) { return std::optional<std::string>(); });
    Log::SetListener({});
    if (errors.empty()) {
        std::size_t items = 0;
        for (const auto& group : assets.itemGroups) items += group.items.size();
        std::cout << "assets: " << dir.string() << " ok: " << assets.itemGroups.size() << " item groups, "
                  << items << " items, " << assets.character.growthTable.size() << " growth rows, "
                  << assets.character.upgrades.size() << " upgrades\n";
        return 0;
    }
    for (const auto& error : errors) std::cout << "assets: " << error << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) return Fail(parsed.error);
    const CommandLine& cl = parsed.options;
    if (cl.help) {
        std::cout << CommandLineUsage();
        return 0;
    }
    if (cl.version) {
        std::cout << "brawnquest " << BQ_VERSION << '\n';
        return 0;
    }
    // Scripts and checks print their own results; the log's lines go to the log file and the
    // dump, and to standard error only when they are warnings or worse.
    if (cl.headless || cl.checkAssets) Log::SetStderrThreshold(LogLevel::Warning);

    if (cl.culture) {
        auto culture = NumberCulture::FromName(*cl.culture);
        if (!culture)
            return Fail("unknown culture \"" + *cl.culture + "\" (try en-US, de-DE, fr-FR or invariant)");
        NumberCulture::SetCurrent(*culture);
    }

    const auto assetsDir = FindAssetsDirectory(ExecutablePath(argv[0]), cl.assetsDir.value_or(""));
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(assetsDir));
    if (cl.checkAssets) return CheckAssets(*assets, assetsDir);

    SessionOptions options;
    std::string error;
    options.dataDir = cl.dataDir ? std::filesystem::path(*cl.dataDir) : DefaultDataDirectory(error);
    if (options.dataDir.empty() || !PrepareDataDirectory(options.dataDir, error)) return Fail(error);
    if (cl.seed) options.seed = *cl.seed;
    if (cl.screenWidth) options.screenWidth = *cl.screenWidth;
    if (cl.screenHeight) options.screenHeight = *cl.screenHeight;
    if (cl.dpi) options.dpi = *cl.dpi;
    if (cl.platform)
        options.platform = *cl.platform == "android" ? RuntimePlatform::Android : RuntimePlatform::Desktop;
    if (cl.clock) {
        options.clock = ParseIso8601(*cl.clock);
        if (!options.clock)
            return Fail("--clock takes an ISO 8601 date-time with offset, e.g. 2026-12-23T14:00:00+01:00");
    }
    if (cl.remoteConfig) RemoteConfig::Load(*cl.remoteConfig);
    options.ads = SimulatedAdSettings::Load(assetsDir / SimulatedAdSettings::kFileName);

    // The publisher services are process-wide: analytics go to the data directory's log and,
    // for a driver (a script, the bot), to a recorder the dump reads. A window played by hand
    // records nothing: nobody reads it, and a long session would only pile it up.
    AnalyticsClient::AddSink(std::make_shared<LocalAnalyticsSink>(options.dataDir));
    const bool driven = cl.headless || cl.script || !DisplayAvailable();
    std::shared_ptr<AnalyticsRecorder> recorder;
    std::shared_ptr<RecordingHaptics> haptics;
    if (driven) {
        recorder = std::make_shared<AnalyticsRecorder>();
        AnalyticsClient::AddSink(recorder);
        haptics = std::make_shared<RecordingHaptics>();
        Haptics::Install(haptics);
    }

    if (!cl.headless) {
        if (DisplayAvailable()) {
            const int code = LaunchDesktop(cl, options, assets, recorder, haptics, startedAt);
            if (code >= 0) {
                AnalyticsClient::ClearSinks();
                Haptics::Install(nullptr);
                return code;
            }
            std::cout << "brawnquest: this build has no window; playing a two-minute headless demo\n";
        } else {
            std::cout
                << "brawnquest: no display found (DISPLAY is not set); playing a two-minute headless demo\n";
        }
    }
    GameDriverHost host(options, assets, recorder, haptics);
    HeadlessDriver driver(host, cl.dt.value_or(1.0f / 60.0f), std::cout, std::cerr);
    host.SetDriver(&driver);
    int code = 0;
    if (!cl.headless) {
        host.RunBot(2.0, std::cerr);
    } else {
        if (cl.botMinutes) host.RunBot(*cl.botMinutes, std::cerr);
        if (cl.script) {
            if (*cl.script == "-") {
                code = driver.RunScript(std::cin);
            } else {
                std::ifstream file(*cl.script);
                if (!file) return Fail("cannot read the script " + *cl.script);
                driver.reportLinesAfterKill = true;
                code = driver.RunScript(file);
            }
        } else if (!cl.botMinutes) {
            code = driver.RunScript(std::cin);
        }
    }
    host.runtime().Quit();  // a script that quit already did; a second call does nothing
    AnalyticsClient::ClearSinks();
    Haptics::Install(nullptr);
    return code;
}
