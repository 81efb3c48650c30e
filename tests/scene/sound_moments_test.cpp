// The game's moments heard through the recording audio output: each plays its clip when it
// happens (the lift when the arm comes up, not at the tap; a sale's clinks as the icons land),
// the sound switch silences and restores them, and a broken clip leaves only its moment silent.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scene/game_scene_fixture.h"

namespace bq::testing {
namespace {

class SoundMomentsTest : public GameSceneTest {
  protected:
    std::vector<std::string> Heard() { return sounds->Take(); }
    void Tap() {
        std::string error;
        ASSERT_TRUE(driver->Run(DriverCommand{0, "tap", {}}, error)) << error;
    }
    static std::size_t Count(const std::vector<std::string>& heard, const std::string& clip) {
        return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), clip));
    }
};

TEST_F(SoundMomentsTest, TheLiftSoundsWhenTheArmComesUpAndASalesClinksAsTheIconsLand) {
    StartPlaying();
    Heard();
    Tap();
    Frames(1);
    EXPECT_EQ(Count(Heard(), "lift"), 0u) << "the tap itself is silent";
    Seconds(1.2f);
    // The driver's dump lists them too, and takes them.
    EXPECT_EQ(Dump()["sounds"], nlohmann::ordered_json::array({"lift", "gain"}));
    EXPECT_TRUE(Heard().empty());

    player().SetMuscle(5);
    ASSERT_TRUE(Press("sell"));
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"sell"})) << "no coin before an icon arrives";
    Seconds(0.3f);
    const std::size_t early = Count(Heard(), "coin");
    Seconds(1.5f);
    EXPECT_EQ(early + Count(Heard(), "coin"), 5u) << "one clink per icon";
    EXPECT_LT(early, 5u) << "the icons land over time, not all at the press";
}

TEST_F(SoundMomentsTest, ANewGameStartsWithoutPurchaseSounds) {
    // The first weight and gene are given, not bought: selecting them must not sound like a sale.
    StartPlaying();
    const std::vector<std::string> heard = Heard();
    EXPECT_EQ(Count(heard, "unlock"), 0u);
    EXPECT_EQ(Count(heard, "buy"), 0u);
}

TEST_F(SoundMomentsTest, PurchasesWindowsAndLockedButtonsHaveTheirSounds) {
    StartPlaying();
    Heard();
    ui().OpenVersusScreen();  // the battle button below its level
    EXPECT_EQ(Heard(), (std::vector<std::string>{"locked"}));
    game().SetTotalCurrency(1e9);
    Frames(2);
    const struct {
        const char* control;
        std::vector<std::string> heard;
    } steps[] = {
        {"next.buy", {"unlock"}},
        {"shop.open", {"open"}},
        {"shop.close", {"close"}},
        {"upgrades.open", {"open"}},
        {"upgrade.buy:Lift Speed", {"upgrade"}},
        {"upgrades.close", {"close"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.control);
        ASSERT_TRUE(Press(step.control));
        Seconds(0.2f);
        std::vector<std::string> heard = Heard();
        std::erase(heard, "coin");
        EXPECT_EQ(heard, step.heard);
    }
}

TEST_F(SoundMomentsTest, TheSoundSwitchSilencesAtOnceAndBringsTheSoundsBack) {
    StartPlaying();
    ASSERT_TRUE(Press("settings.open"));
    ASSERT_TRUE(Press("settings.sound"));
    Heard();
    ASSERT_TRUE(Press("settings.open"));  // closes the panel, muted
    Tap();
    Seconds(1.2f);
    EXPECT_TRUE(Heard().empty());
    ASSERT_TRUE(Press("settings.open"));
    ASSERT_TRUE(Press("settings.sound"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{}));  // the switch itself was pressed while muted
    ASSERT_TRUE(Press("settings.open"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"close"}));
}

TEST_F(SoundMomentsTest, ABrokenClipIsReportedAndOnlyItsMomentGoesSilent) {
    namespace fs = std::filesystem;
    const fs::path copy = dataDir.string() + "_assets";
    fs::remove_all(copy);
    fs::copy(BQ_SOURCE_ASSETS_DIR, copy, fs::copy_options::recursive);
    std::ofstream(copy / "sounds" / "lift.ogg", std::ios::binary | std::ios::trunc) << "OggS not really";
    std::ofstream(copy / "sounds" / "buy.ogg", std::ios::binary | std::ios::trunc) << "RIFF";
    const GameAssets broken = GameAssets::Load(copy);
    // A run without a window checks the clips just as fully.
    EXPECT_EQ(GameAssets::Load(copy, AssetUse::RulesOnly).errors, broken.errors);
    fs::remove_all(copy);
    // The clips are read all at once, but their errors come in the table's order.
    ASSERT_EQ(broken.errors.size(), 2u);
    EXPECT_NE(broken.errors[0].find("sounds.json: buy: "), std::string::npos) << broken.errors[0];
    EXPECT_NE(broken.errors[0].find("buy.ogg"), std::string::npos) << broken.errors[0];
    EXPECT_NE(broken.errors[1].find("sounds.json: lift: "), std::string::npos) << broken.errors[1];
    EXPECT_NE(broken.errors[1].find("lift.ogg"), std::string::npos) << broken.errors[1];

    std::vector<std::string> warnings;
    Log::SetListener([&warnings](LogLevel level, std::string_view, std::string_view text) {
        if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    for (int i = 0; i < 3; ++i) broken.sounds->Play("lift", *sounds);
    broken.sounds->Play("gain", *sounds);
    Log::SetListener(nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"gain"}));
    EXPECT_EQ(warnings.size(), 1u);
}

// Without a window nothing plays the samples: each clip keeps its name, format and length only,
// and the moments are heard by name as before.
TEST_F(SoundMomentsTest, WithoutAWindowTheClipsKeepTheirNamesAndLengthsButNoSamples) {
    const GameAssets window = GameAssets::Load(BQ_SOURCE_ASSETS_DIR);
    const GameAssets rules = GameAssets::Load(BQ_SOURCE_ASSETS_DIR, AssetUse::RulesOnly);
    ASSERT_EQ(rules.sounds->cues().size(), window.sounds->cues().size());
    ASSERT_GE(window.sounds->cues().size(), 10u);
    for (const auto& [moment, cue] : window.sounds->cues()) {
        SCOPED_TRACE(moment);
        const SoundCue* kept = rules.sounds->Find(moment);
        ASSERT_TRUE(kept && kept->loaded && cue.loaded);
        EXPECT_EQ(kept->loaded->name, cue.loaded->name);
        EXPECT_EQ(kept->loaded->sampleRate, cue.loaded->sampleRate);
        EXPECT_EQ(kept->loaded->channels, cue.loaded->channels);
        EXPECT_GT(cue.loaded->length(), 0.0f);
        EXPECT_EQ(kept->loaded->length(), cue.loaded->length());
        EXPECT_FALSE(cue.loaded->samples.empty());
        EXPECT_TRUE(kept->loaded->samples.empty());
        EXPECT_EQ(kept->volume, cue.volume);
    }
    rules.sounds->Play("gain", *sounds);
    rules.sounds->StartLoop("music", *sounds);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"gain", "music"}));
}

}  // namespace
}  // namespace bq::testing
