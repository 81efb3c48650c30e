#pragma once
// The real game scene with the shipped assets, driven the way the headless driver drives it:
// presses go through the input path at a control's place, so a hidden or disabled control does
// not react. Each test starts a fresh session on an in-memory store (or the store it keeps
// across a restart), with recording analytics and haptics and default remote settings.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_driver_host.h"
#include "app/game_session.h"
#include "character/character_controller.h"
#include "core/game_manager.h"
#include "platform/audio/recording_audio.h"
#include "platform/headless/headless_driver.h"
#include "platform/runtime/date_time_offset.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/audio_volume.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/remote_config.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/control_registry.h"
#include "powerups/view/powerup_offer.h"
#include "scene/game_assets.h"
#include "ui/ui_manager.h"

namespace bq::testing {

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dataDir);
        Log::SetStderrThreshold(LogLevel::Error);
        RemoteConfig::Reset();
        AudioVolume::Reset();
        AnalyticsClient::ClearSinks();
        AnalyticsClient::AddSink(analytics);
        Haptics::Install(haptics);
        AudioOutput::Install(sounds);
    }
    void TearDown() override {
        driver.reset();
        host.reset();
        AnalyticsClient::ClearSinks();
        Haptics::Install(nullptr);
        AudioOutput::Install(nullptr);
        RemoteConfig::Reset();
        AudioVolume::Reset();
        std::filesystem::remove_all(dataDir);
    }

    static std::shared_ptr<const GameAssets> Assets() {
        static const std::shared_ptr<const GameAssets> assets =
            std::make_shared<GameAssets>(GameAssets::Load(BQ_SOURCE_ASSETS_DIR));
        return assets;
    }

    // A new run on the test's data directory (a restart when one ran before). The wall clock
    // stands still at 2026-12-23 12:00 unless moved.
    void Start(SessionOptions options = {}) {
        driver.reset();
        host.reset();
        options.dataDir = dataDir;
        if (!options.clock) options.clock = DateTimeOffset::FromParts(2026, 12, 23, 12);
        host = std::make_unique<GameDriverHost>(options, Assets(), analytics, haptics, sounds);
        driver = std::make_unique<HeadlessDriver>(*host, 1.0f / 60, out, err);
        host->SetDriver(driver.get());
        Frames(1);
    }
    // The rating prompt covers the screen from level 2 on; HUD tests that jump there keep it
    // away (say it before Start: the prompt reads its level when it is made).
    static void SkipRatingPrompt() { ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ReviewLevel": 1000})")); }
    // Starts a run and gets past the character creator.
    void StartPlaying(SessionOptions options = {}, std::string_view name = "Ann") {
        Start(std::move(options));
        if (!game().CharacterLoaded) {
            Type("creator.name", name);
            ASSERT_TRUE(Press("creator.accept"));
        }
        ASSERT_TRUE(game().CharacterLoaded);
        Frames(1);
    }

    Runtime& runtime() { return host->runtime(); }
    void Frames(int count) { driver->Frames(count); }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // A tap at the control's centre; false (and a test failure with the reason) when the
    // control is unknown, hidden or not interactable.
    bool Press(const std::string& control) {
        std::string error;
        const bool pressed = driver->Press(control, error);
        if (!pressed) ADD_FAILURE() << error;
        return pressed;
    }
    // Presses a text field, types the text and confirms, as the driver's `type` does.
    void Type(const std::string& field, std::string_view text) {
        std::string error;
        if (!driver->Run(DriverCommand{0, "type", {field, std::string(text)}}, error)) ADD_FAILURE() << error;
    }
    std::optional<ControlState> Control(std::string_view name) {
        return ControlRegistry::Of(runtime()).Find(name);
    }
    bool Shown(std::string_view control) {
        auto state = Control(control);
        return state && state->visible;
    }
    bool Enabled(std::string_view control) {
        auto state = Control(control);
        return state && state->visible && state->interactable;
    }
    nlohmann::ordered_json Dump() { return host->Dump(); }

    GameManager& game() { return *GameManager::instance; }
    UIManager& ui() { return *UIManager::instance; }
    CharacterController& player() { return *game().playerCharacter->characterController; }
    KeyValueStore& store() { return runtime().Get<KeyValueStore>(); }
    ItemGroup& weights() { return *game().WeightGroup; }
    // Selects the weight at `index` as a purchase would, raising the level to it.
    void ReachLevel(int index) { weights().SellectItem(weights().items[static_cast<std::size_t>(index)]); }
    // Declines the powerup offers that reaching a level brings (one after the other), so a
    // test of another screen finds it uncovered.
    void DeclineOffers() {
        for (int guard = 0; guard < 10; ++guard) {
            Frames(1);
            if (!ui().powerupOffer || !ui().powerupOffer->gameObject().activeSelf()) return;
            ui().powerupOffer->NoThanks();
        }
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const AnalyticsEvent& event : analytics->Take()) names.push_back(event.name);
        return names;
    }

    static std::filesystem::path TestDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("bq_scene_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return std::filesystem::temp_directory_path() / name;
    }

    std::filesystem::path dataDir = TestDirectory();
    std::shared_ptr<AnalyticsRecorder> analytics = std::make_shared<AnalyticsRecorder>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<RecordingAudio> sounds = std::make_shared<RecordingAudio>();
    std::ostringstream out, err;
    std::unique_ptr<GameDriverHost> host;
    std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace bq::testing
