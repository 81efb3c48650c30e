// Rebuilds the game's models from their sources in this folder:
//   brawnquest_modelgen OUT_DIR     (scripts/make-models writes them into assets/models)
// Every model is made from code alone, so the same sources give the same files.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "character_model.h"
#include "glb_writer.h"
#include "lift_object_models.h"

// Builds and writes the models one at a time, the character first. The first failed write ends the
// run with exit code 1, and files written before it stay on disk; a wrong argument count returns
// 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    // With an error_code a failure doesn't throw, and a folder that already exists is no error, so
    // the tool can run again over its own output.
    std::filesystem::create_directories(out, ec);
    std::vector<std::pair<std::string, std::function<bq::modelgen::OutModel()>>> models = {
        {"character.glb", bq::modelgen::BuildCharacterModel}};
    // The loop keeps the returned temporary vector alive until it ends, so these references stay
    // valid.
    for (auto& [name, build] : bq::modelgen::LiftObjectModels()) models.emplace_back(name, build);
    for (const auto& [name, build] : models) {
        const auto start = std::chrono::steady_clock::now();
        const bq::modelgen::OutModel model = build();
        std::string error;
        const std::string path = (out / name).string();
        if (!bq::modelgen::WriteGlb(model, path, error)) {
            std::fprintf(stderr, "modelgen: %s\n", error.c_str());
            return 1;
        }
        std::size_t vertices = 0, triangles = 0;
        for (const auto& m : model.meshes) {
            vertices += m.positions.size();
            // Three indices make one triangle, hence the division.
            for (const auto& p : m.parts) triangles += p.triangles.size() / 3;
        }
        // Read after WriteGlb, so the time covers both building and writing.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& m : model.meshes)
            std::printf("  %s: %zu vertices\n", m.name.c_str(), m.positions.size());
        std::printf("modelgen: %s: %zu vertices, %zu triangles, %.1f s\n", path.c_str(), vertices, triangles,
                    seconds);
    }
    return 0;
}
