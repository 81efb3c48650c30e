// Loading the shipped models: time per model, with the bytes each keeps in memory (mesh data
// and pictures) and its vertex count as counters.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/render/model.h"

namespace bq {
namespace {

void LoadShippedModel(benchmark::State& state, const std::string& name) {
    const auto file = std::filesystem::path(BQ_SOURCE_ASSETS_DIR) / "models" / name;
    ModelLoadResult result;
    for (auto _ : state) {
        result = LoadModel(file);
        benchmark::DoNotOptimize(result.model);
    }
    if (!result.model) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    std::size_t vertices = 0;
    for (const ModelMesh& m : result.model->meshes) vertices += m.mesh ? m.mesh->vertices.size() : 0;
    state.counters["memory_bytes"] = static_cast<double>(result.model->memoryBytes());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.counters["vertices"] = static_cast<double>(vertices);
}

BENCHMARK_CAPTURE(LoadShippedModel, character, std::string("character.glb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedModel, dumbbell, std::string("dumbbell.glb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedModel, barbell, std::string("barbell.glb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShippedModel, planet, std::string("planet.glb"))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bq
