// The headless loop with the greedy bot: how much game time a wall second simulates and what
// one frame of real play costs, on the shipped assets.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/game_driver_host.h"
#include "app/game_session.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "scene/game_assets.h"

namespace bq {
namespace {

void BM_HeadlessBotMinute(benchmark::State& state) {
    Log::SetStderrThreshold(LogLevel::Error);
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
    const auto dir = std::filesystem::temp_directory_path() / "brawnquest-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SessionOptions options;
    options.dataDir = dir;
    options.drawn = false;  // as `--headless --bot`: nothing draws the UI
    GameDriverHost host(options, assets, nullptr, nullptr);
    std::ostringstream out, err;
    HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
    host.SetDriver(&driver);
    const double minutes = static_cast<double>(state.range(0));
    long long frames = 0;
    for (auto _ : state) {
        const long long before = host.runtime().time().frameCount;
        host.RunBot(minutes, out);
        frames += host.runtime().time().frameCount - before;
        out.str({});
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    // Seconds per frame; the report prints it with an SI prefix (u for microseconds).
    state.counters["frame_time"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessBotMinute)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bq
