// The game logic of the busiest scene a player meets, on the real scene and the shipped
// assets with the real analytics sinks (the data directory's log and the driver's recorder)
// and recording haptics: the shop open, a tap every second frame (over the shop's tiles, so
// every one asks the UI whether it is over it), lifts reaching their top seven times a second
// with their gain texts rising, and once a second a sale whose money icons fly to the counter. No window:
// what this measures is what every frame costs before the front end draws it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_driver_host.h"
#include "character/character_controller.h"
#include "core/game_manager.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/haptics.h"
#include "platform/services/local_analytics_sink.h"
#include "platform/services/recording_haptics.h"
#include "scene/game_assets.h"

namespace bq {
namespace {

struct BusiestScene {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "brawnquest-bench-busiest";
    std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::ostringstream out, err;
    std::unique_ptr<GameDriverHost> host;
    std::unique_ptr<HeadlessDriver> driver;

    BusiestScene() {
        Log::SetStderrThreshold(LogLevel::Error);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AnalyticsClient::AddSink(std::make_shared<LocalAnalyticsSink>(dir));
        AnalyticsClient::AddSink(analytics);
        Haptics::Install(haptics);
        auto assets = std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
        SessionOptions options;
        options.dataDir = dir;
        options.platform = RuntimePlatform::Android;
        host = std::make_unique<GameDriverHost>(options, assets, analytics, haptics);
        driver = std::make_unique<HeadlessDriver>(*host, 1.0f / 60.0f, out, err);
        host->SetDriver(driver.get());
        Run("frames 2\npress creator.accept\nframes 2\npress shop.open\nframes 2\n");
    }
    ~BusiestScene() {
        driver.reset();
        host.reset();
        AnalyticsClient::ClearSinks();
        Haptics::Install(nullptr);
        std::filesystem::remove_all(dir);
    }

    void Run(const std::string& script) {
        std::istringstream in(script);
        if (driver->RunScript(in) != 0) throw std::runtime_error("bench script failed: " + err.str());
    }

    // The measured two frames. Apart from the warm-up so that callgrind can count only these:
    //   valgrind --tool=callgrind --toggle-collect='*BusiestScene::Step*' brawnquest_bench ...
    [[gnu::noinline]] void Step(long long step) { Play(step); }

    // Two frames: a finger down and up over the shop; every fourth time a lift reaches its
    // top (its gain text rises), every thirtieth a sale.
    void Play(long long step) {
        CharacterController* player = GameManager::instance->PlayerController();
        player->Click(false);
        if (step % 4 == 3) player->Bicep();
        if (step % 30 == 29) {
            player->SetMuscle(player->Muscle() + 25);
            GameManager::instance->SellMuscles();
        }
        driver->Tap(driver->screenCentre());
    }
};

void BM_BusiestSceneFrame(benchmark::State& state) {
    BusiestScene scene;
    // A second of play first, so the shop's previews, the first gain texts and the store's
    // first commits are behind us.
    for (long long i = 0; i < 30; ++i) scene.Play(i);
    long long step = 0;
    for (auto _ : state) scene.Step(step++);
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(2 * step), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Bounded recorders: what is left after the run, not what passed through.
    state.counters["analytics_kept"] = static_cast<double>(scene.analytics->events().size());
    state.counters["haptics_kept"] = static_cast<double>(scene.haptics->played().size());
}
BENCHMARK(BM_BusiestSceneFrame)->Unit(benchmark::kMicrosecond);
// The same for a fixed number of steps, for bench/callgrind_frame.sh: the timed run above picks
// its step count from the clock, and the later steps of a scene cost more than its first ones,
// so instruction counts are only comparable over the same steps.
BENCHMARK(BM_BusiestSceneFrame)->Iterations(150)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bq
