/*
 * Checks how the battle data is read from versus.json and from the names file it points to. The
 * tests write both files into a temporary copy of the assets, load the folder and inspect the
 * result. Good values must arrive unchanged; a mistake must give one named error and leave its own
 * value at the default while the rest still load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/game_assets.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets with versus.json and the names file replaced.
class VersusAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder left by an interrupted run would make the copy fail on existing files, so it is
        // removed first.
        fs::remove_all(dir);
        fs::copy(BQ_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the whole file, so nothing of an earlier case remains. The unnamed stream closes at
    // the end of the statement, before the next Load.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Joins the errors, one per line, for the message of a failed check.
    std::string Errors(const GameAssets& assets) {
        std::string all;
        for (const std::string& e : assets.errors) all += e + "\n";
        return all;
    }

    // One folder per test: CTest runs them side by side.
    fs::path dir =
        fs::temp_directory_path() /
        (std::string("bq_versus_assets_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(VersusAssetsTest, ShippedDataLoadsAndEveryValueArrives) {
    Write("versus.json", R"({"fakeUsernames": "names.txt", "enemyColors": ["#FF0000"],
        "missClickChance": {"easy": 70, "medium": 50, "hard": 10}, "battleLength": 30})");
    Write("names.txt", "Ann\r\n\r\nBo\n");
    const GameAssets assets = GameAssets::Load(dir);
    EXPECT_TRUE(assets.errors.empty()) << Errors(assets);
    // The names are stored as raw text. Carriage returns and the empty line are still in it, so
    // splitting is left to whoever uses the value.
    EXPECT_EQ(assets.versus.fakeUsernames, "Ann\r\n\r\nBo\n");
    ASSERT_EQ(assets.versus.enemyColors.size(), 1u);
    EXPECT_EQ(assets.versus.enemyColors[0], Color::red());
    EXPECT_EQ(assets.versus.easyMissClickChance, 70);
    EXPECT_EQ(assets.versus.hardMissClickChance, 10);
    EXPECT_EQ(assets.versus.battleLength, 30.0f);
}

TEST_F(VersusAssetsTest, MistakesAreNamedAndKeepTheFallbacks) {
    // A default-constructed object supplies the expected fallback, so the test does not repeat the
    // number.
    const VersusAssets fallback;
    struct Case {
        std::string json, names, expected;
    };
    // Each case holds one mistake, because the loop expects exactly one error. The first names
    // file has only blank lines; the second path leaves the folder through "..", and the empty
    // names.txt adds no error since it is not the file named. In the fourth, easy is 150, above
    // the limit of 100.
    const Case cases[] = {
        {R"({"fakeUsernames": "names.txt", "enemyColors": ["#FF0000"], "missClickChance": {"easy": 1, "medium": 1, "hard": 1}, "battleLength": 9})",
         "\n \r\n", "names.txt\" holds no name"},
        {R"({"fakeUsernames": "../items.json", "enemyColors": ["#FF0000"], "missClickChance": {"easy": 1, "medium": 1, "hard": 1}, "battleLength": 9})",
         "", "must name a file in the assets folder"},
        {R"({"fakeUsernames": "names.txt", "enemyColors": ["red"], "missClickChance": {"easy": 1, "medium": 1, "hard": 1}, "battleLength": 9})",
         "Ann", "enemyColors[0]: must be a colour"},
        {R"({"fakeUsernames": "names.txt", "enemyColors": ["#FF0000"], "missClickChance": {"easy": 150, "medium": 1, "hard": 1}, "battleLength": 9})",
         "Ann", "\"easy\" must be from 0 to 100"},
        {R"({"fakeUsernames": "names.txt", "enemyColors": ["#FF0000"], "missClickChance": {"easy": 1, "medium": 1, "hard": 1}, "battleLength": 0})",
         "Ann", "\"battleLength\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Write("versus.json", c.json);
        Write("names.txt", c.names);
        const GameAssets assets = GameAssets::Load(dir);
        ASSERT_EQ(assets.errors.size(), 1u) << Errors(assets);
        EXPECT_NE(assets.errors[0].find("versus.json: "), std::string::npos) << assets.errors[0];
        EXPECT_NE(assets.errors[0].find(c.expected), std::string::npos) << assets.errors[0];
    }
    // The last case's other values still arrived; the broken one kept its default.
    const GameAssets assets = GameAssets::Load(dir);
    // The folder still holds the last case's files. Its battleLength of 0 was refused, so the
    // default stays, while "Ann" from names.txt is loaded.
    EXPECT_EQ(assets.versus.battleLength, fallback.battleLength);
    EXPECT_EQ(assets.versus.fakeUsernames, "Ann");
}

}  // namespace
}  // namespace bq
