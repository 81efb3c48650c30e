// Brawnquest: picks the front end from the command line and runs the game.

#include <unistd.h>
#if defined(__GLIBC__)  // set by unistd.h's libc
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance_report.h"
#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/desktop_launch.h"
#include "app/game_driver_host.h"
#include "app/game_session.h"
#include "platform/audio/recording_audio.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/haptics.h"
#include "platform/services/local_analytics_sink.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/remote_config.h"
#include "platform/services/simulated_ad_settings.h"
#include "platform/text/date_time_text.h"
#include "platform/text/nearest_names.h"
#include "platform/text/number_culture.h"
#include "platform/text/outside_text.h"
#include "scene/game_assets.h"

namespace {

using namespace bq;

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return std::filesystem::absolute(argv0, ec);
}

// A folder under the system's temporary directory, removed with everything in it when this
// goes. Empty path when none could be made.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The log's first line of a run: which build, which process, which options.
std::string StartLine(const std::vector<std::string_view>& args) {
    std::string line =
        std::string("brawnquest ") + BQ_VERSION + " started (pid " + std::to_string(::getpid()) + ")";
    line += args.empty() ? ", no options" : ", options:";
    for (std::string_view arg : args) {
        const bool quote = arg.empty() || arg.find_first_of(" \t\"'") != std::string_view::npos;
        line += ' ';
        if (quote) line += '"';
        line += arg;
        if (quote) line += '"';
    }
    return line;
}

int Fail(const std::string& message) {
    std::cerr << "brawnquest: " << message << "\n(brawnquest --help lists the options)\n";
    return 2;
}

int CheckAssets(GameAssets assets, const std::filesystem::path& dir) {
    assets.ReadEveryModel();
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

// --balance-report DIR: every player (or the one named) for its span, or for --bot MINUTES.
int BalanceReport(const CommandLine& cl, const SessionOptions& session,
                  const std::shared_ptr<GameAssets>& assets, const PlayerProfileAsset* only) {
    BalanceReportOptions report;
    report.outDir = *cl.balanceReport;
    report.session = session;
    report.dt = cl.dt.value_or(1.0f / 60.0f);
    if (cl.botMinutes) report.minutes = *cl.botMinutes;
    if (only) {
        report.players = {only};
    } else {
        for (const PlayerProfileAsset& p : assets->players) report.players.push_back(&p);
    }
    std::vector<BalanceMilestones> results;
    std::string error;
    if (!RunBalanceReport(assets, report, results, std::cerr, error)) return Fail(error);
    std::cout << "balance report in " << report.outDir.string()
              << ": balance.svg, balance.csv, balance-summary.csv\n";
    std::ifstream summary(report.outDir / "balance-summary.csv");
    std::cout << summary.rdbuf();
    return 0;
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
    if (cl.headless || cl.checkAssets || cl.balanceReport) Log::SetStderrThreshold(LogLevel::Warning);

    if (cl.culture) {
        auto culture = NumberCulture::FromName(*cl.culture);
        if (!culture)
            return Fail("unknown culture \"" + *cl.culture + "\" (try en-US, de-DE, fr-FR or invariant)");
        NumberCulture::SetCurrent(*culture);
    }

    if (cl.assetsDir) {
        // A folder named on purpose must be there; only a damaged install falls back.
        if (const std::string problem = AssetsDirectoryProblem(*cl.assetsDir); !problem.empty())
            return Fail(problem);
    }
    const auto assetsDir = FindAssetsDirectory(ExecutablePath(argv[0]), cl.assetsDir.value_or(""));
    if (cl.checkAssets) return CheckAssets(GameAssets::Load(assetsDir), assetsDir);

    // A screenshot needs a window, which SDL can draw offscreen when there is no display.
    if (cl.screenshot) {
        if (!DesktopFrontEndBuilt())
            return Fail("--screenshot needs the window, which this build does not have");
        if (!DisplayAvailable()) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    const bool report = cl.balanceReport.has_value();
    const bool window = !cl.headless && !report && DesktopFrontEndBuilt() && DisplayAvailable();
    // Without a window and without --headless the bot plays a demo. It plays on a folder of
    // its own, removed afterwards: the player's save must not start the next window at level 2.
    const bool demo = !cl.headless && !window && !report;
    std::optional<TemporaryDirectory> demoDir;

    SessionOptions options;
    std::string error;
    if (demo || report) {
        // The report's players play on folders of their own; this one only takes the log.
        demoDir.emplace(report ? "brawnquest-balance" : "brawnquest-demo");
        options.dataDir = demoDir->path();
        if (options.dataDir.empty()) return Fail("cannot make a temporary folder for the demo");
    } else {
        options.dataDir = cl.dataDir ? std::filesystem::path(*cl.dataDir) : DefaultDataDirectory(error);
    }
    if (options.dataDir.empty() || !PrepareDataDirectory(options.dataDir, error)) return Fail(error);
    Log::OpenFile(options.dataDir / Runtime::kLogFileName);
    Log::Info("app", StartLine(args));
    // A window loads the assets on a thread of its own: the display connection and the GL
    // context, most of the wait for the first frame, are made meanwhile, and the session waits
    // for them only when it is built. Every other run loads them here and now, as before, and
    // keeps of the models and sounds only what the rules read: nothing draws or plays them.
    const AssetUse use = window ? AssetUse::Window : AssetUse::RulesOnly;
    std::shared_future<std::shared_ptr<GameAssets>> assets =
        std::async(window ? std::launch::async : std::launch::deferred, [assetsDir, use] {
            auto loaded = std::make_shared<GameAssets>(GameAssets::Load(assetsDir, use));
#if defined(__GLIBC__)
            // Reading the models took megabytes of buffers, all freed by now: the pages go back
            // to the system instead of staying with the process for the whole run.
            malloc_trim(0);
#endif
            return loaded;
        }).share();
    if (!window) assets.wait();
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

    const PlayerProfileAsset* player = nullptr;
    if (cl.player) {
        player = assets.get()->FindPlayer(*cl.player);
        if (!player) {
            std::vector<std::string> names;
            for (const PlayerProfileAsset& p : assets.get()->players) names.push_back(p.name);
            return Fail("no player \"" + Excerpt(*cl.player, 40) + "\" in players.json" +
                        DidYouMean(NearestNames(*cl.player, names)));
        }
    }
    if (report) return BalanceReport(cl, options, assets.get(), player);

    // The publisher services are process-wide: analytics go to the data directory's log and,
    // for a driver (a script, the bot), to a recorder the dump reads. A window played by hand
    // records nothing: nobody reads it, and a long session would only pile it up.
    AnalyticsClient::AddSink(std::make_shared<LocalAnalyticsSink>(options.dataDir));
    const bool driven = cl.headless || cl.script || !window;
    std::shared_ptr<AnalyticsRecorder> recorder;
    std::shared_ptr<RecordingHaptics> haptics;
    // Sound too is recorded for a driver, never played: tests and CI open no audio device.
    std::shared_ptr<RecordingAudio> sounds;
    if (driven) {
        sounds = std::make_shared<RecordingAudio>();
        AudioOutput::Install(sounds);
        recorder = std::make_shared<AnalyticsRecorder>();
        AnalyticsClient::AddSink(recorder);
        haptics = std::make_shared<RecordingHaptics>();
        Haptics::Install(haptics);
    }

    // A script that cannot be read is refused before any window opens.
    std::optional<std::string> scriptText;
    if (cl.script && *cl.script != "-") {
        std::string why;
        scriptText = ReadOutsideFile(*cl.script, why);
        if (!scriptText) return Fail("cannot read the script " + *cl.script + ": it " + why);
    }

    if (window) {
        const int code = LaunchDesktop(
            cl, options, [assets]() -> std::shared_ptr<const GameAssets> { return assets.get(); }, recorder,
            haptics, sounds, startedAt);
        AnalyticsClient::ClearSinks();
        Haptics::Install(nullptr);
        AudioOutput::Install(nullptr);
        return code;
    }
    if (demo) {
        std::cout << (DesktopFrontEndBuilt() ? "brawnquest: no display found (DISPLAY is not set)"
                                             : "brawnquest: this build has no window")
                  << "; playing a two-minute headless demo on a temporary save\n";
    }
    options.drawn = false;  // no window: nothing draws the UI
    GameDriverHost host(options, assets.get(), recorder, haptics, sounds);
    HeadlessDriver driver(host, cl.dt.value_or(1.0f / 60.0f), std::cout, std::cerr);
    host.SetDriver(&driver);
    int code = 0;
    if (demo) {
        host.RunBot(2.0, std::cerr);
    } else {
        if (cl.botMinutes) host.RunBot(*cl.botMinutes, std::cerr, player);
        if (cl.script) {
            if (*cl.script == "-") {
                code = driver.RunScript(std::cin);
            } else {
                std::istringstream file(std::move(*scriptText));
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
    AudioOutput::Install(nullptr);
    return code;
}
