// powerups.json as designers write it: the shipped file loads clean, and each mistake is
// reported with its entry while the rest of the catalogue still loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/game_assets.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// Gives each test its own copy of the shipped assets, so powerups.json can be overwritten while
// the other files stay as shipped. The folder is cleared before the copy, in case an earlier run
// left one behind, and removed afterwards.
class PowerupAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::copy(BQ_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces powerups.json in the copy and loads the whole folder. The temporary stream closes
    // at the end of its statement, so Load sees the full text.
    GameAssets LoadWith(const std::string& powerups) {
        std::ofstream(dir / "powerups.json") << powerups;
        return GameAssets::Load(dir);
    }
    // One folder per test: CTest runs the cases side by side.
    fs::path dir =
        fs::temp_directory_path() /
        (std::string("bq_powerup_assets_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PowerupAssetsTest, ShippedCatalogueLoadsClean) {
    // Loads the source folder itself and not the copy, since nothing is changed here.
    const GameAssets assets = GameAssets::Load(BQ_SOURCE_ASSETS_DIR);
    EXPECT_TRUE(assets.errors.empty()) << assets.errors.front();
    ASSERT_EQ(assets.powerups.size(), 3u);
    // The checks go by index, so reordering the shipped powerups fails this test even if their
    // contents stay the same.
    EXPECT_EQ(assets.powerups[0].kind, PowerupAsset::Kind::AutoClick);
    EXPECT_GT(assets.powerups[0].tapsPerSecond, 0);
    EXPECT_EQ(assets.powerups[1].kind, PowerupAsset::Kind::Doublemuscle);
    EXPECT_EQ(assets.powerups[2].kind, PowerupAsset::Kind::DoubleHand);
}

TEST_F(PowerupAssetsTest, EachMistakeNamesItsEntryAndOnlyThatEntryIsSkipped) {
    const std::string good =
        R"({"kind":"doubleHand","powerupName":"Good","description":"d","timer":30,)"
        R"("ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})";
    struct Case {
        std::string entry;
        std::string error;
    };
    // Apart from its one mistake each entry is complete, so the first error can be matched to that
    // mistake. The texts are the beginnings of messages, and the index in them is 0 because the
    // bad entry leads the list.
    const Case cases[] = {
        {R"({"kind":"laser","powerupName":"A","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})",
         "powerups.json: powerups[0] (A): \"kind\" must be"},
        {R"({"kind":"doubleHand","powerupName":"Two words","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})",
         "powerups.json: powerups[0] (Two words): \"powerupName\" must have no spaces"},
        {R"({"kind":"doubleHand","powerupName":"A","description":"d","timer":0,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})",
         "powerups.json: powerups[0] (A): \"timer\" must be from 1 to 3600"},
        {R"({"kind":"autoClick","powerupName":"A","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})",
         "powerups.json: powerups[0] (A): needs \"tapsPerSecond\""},
        {R"({"kind":"doubleHand","powerupName":"A","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"blue","icon":"star","visual":"star"})",
         "powerups.json: powerups[0] (A): \"color\" must be a colour"},
        {R"({"kind":"doubleMuscle","powerupName":"A","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star","tapsPerSecond":3})",
         "powerups.json: powerups[0] (A): \"tapsPerSecond\" is for the autoClick kind only"},
        {R"({"kind":"doubleHand","powerupName":"Good","description":"d","timer":30,"ShowPowerupPopupAfterLevel":1,"color":"#112233","icon":"star","visual":"star"})",
         "powerups.json: powerups[1] (Good): repeats a powerupName"},
    };
    for (const Case& c : cases) {
        // A repeat needs something to repeat, so "good" is also put in front and the duplicate
        // moves to powerups[1].
        const bool repeat = c.error.find("repeats") != std::string::npos;
        const GameAssets assets = LoadWith(R"({"powerups":[)" + (repeat ? good + "," : std::string()) +
                                           c.entry + "," + good + "]}");
        ASSERT_FALSE(assets.errors.empty()) << c.error;
        EXPECT_EQ(assets.errors[0].rfind(c.error, 0), 0u) << assets.errors[0];
        // The trailing "good" shows that loading goes on past the bad entry. In the repeat case it
        // is a second duplicate, so one powerup is still left.
        ASSERT_EQ(assets.powerups.size(), 1u) << c.error;
        EXPECT_EQ(assets.powerups[0].powerupName, "Good");
    }
}

TEST_F(PowerupAssetsTest, UnreadableFileKeepsTheShippedCatalogue) {
    const GameAssets assets = LoadWith("{ not json");
    ASSERT_EQ(assets.errors.size(), 1u);
    // Column 4, counting from 1, is the "o" of "not": the "n" before it could still have begun
    // null.
    EXPECT_EQ(assets.errors[0].rfind("powerups.json: parse error at line 1, column 4", 0), 0u)
        << assets.errors[0];
    // The copy's powerups.json now holds only the broken text, so these three entries cannot have
    // come from it.
    ASSERT_EQ(assets.powerups.size(), 3u);
    EXPECT_EQ(assets.powerups[0].powerupName, "AutoTap");
}

}  // namespace
}  // namespace bq
