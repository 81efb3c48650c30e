// What an hour of active play costs the disk: the greedy bot plays sixty game minutes at 60
// frames a second on a real save, and the run reports the bytes the process wrote, the
// commits the store made, and the longest stretch of two frames (a tap) with how many of them
// took over 4 ms: a frame that pays for a write-ahead log checkpoint shows up there.
//
// Run alone: build/release/bench/brawnquest_bench --benchmark_filter=ActivePlayHour

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_driver_host.h"
#include "app/game_session.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/key_value_store.h"
#include "scene/game_assets.h"

namespace bq {
namespace {

// Bytes this process has handed to write() and its kin so far (the kernel's count).
double WrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") return value;
    }
    return 0;
}

void BM_ActivePlayHourOnDisk(benchmark::State& state) {
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetThreshold(LogLevel::Warning);  // the log file's own lines are not the store's cost
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bq-write-volume-XXXXXX").string();
        const std::filesystem::path dir = mkdtemp(pattern.data());
        SessionOptions options;
        options.dataDir = dir;
        double written = 0;
        double longest = 0;
        long long slow = 0;
        std::uint64_t writes = 0;
        {
            GameDriverHost host(options, assets, nullptr, nullptr);
            std::ostringstream out, err;
            HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
            host.SetDriver(&driver);
            const double before = WrittenBytes();
            const double tapMinutes = 2.0 / 60.0 / 60.0;  // one tap: two frames
            for (int tap = 0; tap < 60 * 60 * 30; ++tap) {
                const auto start = std::chrono::steady_clock::now();
                host.RunBot(tapMinutes, out);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                longest = std::max(longest, seconds);
                if (seconds > 0.004) ++slow;
                if (tap % 1024 == 0) out.str({});
            }
            written = WrittenBytes() - before;
            writes = host.runtime().Get<KeyValueStore>().writeCount();
        }
        std::filesystem::remove_all(dir);
        state.counters["MB_written"] = written / 1e6;
        state.counters["store_writes"] = static_cast<double>(writes);
        state.counters["longest_tap_ms"] = longest * 1e3;
        state.counters["taps_over_4ms"] = static_cast<double>(slow);
    }
}
BENCHMARK(BM_ActivePlayHourOnDisk)->Iterations(1)->Unit(benchmark::kSecond);

// The same save left alone for an hour after a minute of play: nobody touches the HUD, the
// body settles, and a frame that changes nothing should cost the disk nothing.
void BM_IdleHourOnDisk(benchmark::State& state) {
    Log::SetStderrThreshold(LogLevel::Error);
    Log::SetThreshold(LogLevel::Warning);
    auto assets = std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bq-write-volume-XXXXXX").string();
        const std::filesystem::path dir = mkdtemp(pattern.data());
        SessionOptions options;
        options.dataDir = dir;
        double written = 0;
        std::uint64_t writes = 0;
        {
            GameDriverHost host(options, assets, nullptr, nullptr);
            std::ostringstream out, err;
            HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
            host.SetDriver(&driver);
            host.RunBot(1.0, out);
            const double before = WrittenBytes();
            const std::uint64_t writesBefore = host.runtime().Get<KeyValueStore>().writeCount();
            for (int minute = 0; minute < 60; ++minute) {
                driver.Frames(60 * 60);
                out.str({});
            }
            written = WrittenBytes() - before;
            writes = host.runtime().Get<KeyValueStore>().writeCount() - writesBefore;
        }
        std::filesystem::remove_all(dir);
        state.counters["MB_written"] = written / 1e6;
        state.counters["store_writes"] = static_cast<double>(writes);
    }
}
BENCHMARK(BM_IdleHourOnDisk)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bq
