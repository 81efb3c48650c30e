// One designer file replaced by the input (the first byte picks which; the rest is its text),
// the other shipped files beside it: loading never fails, and the game then starts on the
// result and plays a few seconds with its numbers sane.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "fuzz_support.h"

namespace {

constexpr const char* kFiles[] = {"items.json",   "growth.json", "upgrades.json",   "character.json",
                                  "sky.json",     "game.json",   "versus.json",     "sounds.json",
                                  "sprites.json", "ads.json",    "versus_names.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    bq::fuzz::QuietLog();
    if (size == 0) return 0;
    const char* replaced = kFiles[data[0] % std::size(kFiles)];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    bq::fuzz::TempFolder folder;
    const fs::path shipped = BQ_SOURCE_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() == replaced) continue;
        fs::create_symlink(entry.path(), folder.path() / entry.path().filename());
    }
    {
        std::ofstream out(folder.path() / replaced, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    auto assets = std::make_shared<bq::GameAssets>(bq::GameAssets::Load(folder.path()));
    bq::fuzz::PlaySave(
        [](bq::KeyValueStore& store) {
            store.SetString("PlayerInfo", R"({"playerName":"Fuzz","gender":1})");
            store.SetString("TotalCurrency", "100000");
        },
        90, std::move(assets));
    return 0;
}
