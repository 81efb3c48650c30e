#pragma once
// What the fuzz targets share: a quiet log, a fault that aborts, and a game session played for
// a few seconds on a save the input filled, checked for the values no game may reach.

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_driver_host.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/log.h"
#include "platform/store/key_value_store.h"
#include "scene/game_assets.h"

namespace bq::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetStderrThreshold(LogLevel::Error);
        Log::SetThreshold(LogLevel::Error);
        return true;
    }();
    (void)quiet;
}

inline std::shared_ptr<const GameAssets> ShippedAssets() {
    static const std::shared_ptr<const GameAssets> assets =
        std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
    return assets;
}

// A data folder of its own, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bq-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Plays `frames` frames (a tap every fourth) on a save `fill` wrote, with the given assets, and
// checks that money, muscle and heights stay numbers the game can hold.
inline void PlaySave(const std::function<void(KeyValueStore&)>& fill, int frames,
                     std::shared_ptr<const GameAssets> assets = ShippedAssets()) {
    TempFolder folder;
    if (fill) {
        KeyValueStore store(folder.path());
        fill(store);
    }
    SessionOptions options;
    options.dataDir = folder.path();
    GameDriverHost host(options, std::move(assets), nullptr, nullptr);
    std::ostringstream out, err;
    HeadlessDriver driver(host, 1.0f / 60.0f, out, err);
    host.SetDriver(&driver);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 4 == 0) driver.Tap(driver.screenCentre());
        driver.Frames(1);
    }
    const auto dump = host.Dump();
    const double money = dump["money"].get<double>();
    Check(std::isfinite(money) && money >= 0);
    Check(dump["muscle"].get<long long>() >= 0);
    Check(dump["maxMuscle"].get<long long>() >= 0);
    const float best = dump["maxScoreHeight"].get<float>();
    Check(std::isfinite(best) && best >= 0);
}

}  // namespace bq::fuzz
