// What the end-of-frame commit of the saved state costs: a frame that changed a few scalars
// (the common case while the player taps) and a frame that changed nothing. The first also
// reports its slowest commit: one that folds the write-ahead log back into the file stalls the
// frame it ends.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/store/key_value_store.h"

namespace {

std::filesystem::path TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bq-store-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

void BM_CommitFrameWithScalarChanges(benchmark::State& state) {
    const std::filesystem::path dir = TempDirectory();
    {
        bq::KeyValueStore store(dir);
        std::int32_t muscle = 0;
        double worst = 0;
        long long over2ms = 0;
        for (auto _ : state) {
            store.SetInt("Muscle", ++muscle);
            store.SetInt("MaxMuscle", muscle);
            store.SetString("TotalCurrency", std::to_string(muscle * 3));
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store.Commit());
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            if (ms > 2) ++over2ms;
        }
        state.counters["worst_commit_ms"] = worst;
        state.counters["commits_over_2ms"] = static_cast<double>(over2ms);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitFrameWithScalarChanges);

void BM_CommitFrameWithoutChanges(benchmark::State& state) {
    const std::filesystem::path dir = TempDirectory();
    {
        bq::KeyValueStore store(dir);
        store.SetInt("Muscle", 1);
        store.Commit();
        for (auto _ : state) {
            store.SetInt("Muscle", 1);  // unchanged value: nothing to write
            benchmark::DoNotOptimize(store.Commit());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitFrameWithoutChanges);

void BM_CommitWithCheckpoint(benchmark::State& state) {
    const std::filesystem::path dir = TempDirectory();
    {
        bq::KeyValueStore store(dir);
        std::int32_t muscle = 0;
        for (auto _ : state) {
            store.SetInt("Muscle", ++muscle);
            benchmark::DoNotOptimize(store.Commit(true));
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommitWithCheckpoint);

}  // namespace
