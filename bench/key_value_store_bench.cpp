// What the end-of-frame commit of the saved state costs: a frame that changed a few scalars
// (the common case while the player taps) and a frame that changed nothing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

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
        for (auto _ : state) {
            store.SetInt("Muscle", ++muscle);
            store.SetInt("MaxMuscle", muscle);
            store.SetString("TotalCurrency", std::to_string(muscle * 3));
            benchmark::DoNotOptimize(store.Commit());
        }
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
