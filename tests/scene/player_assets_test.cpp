// players.json as designers write it: the shipped players load clean, and each mistake names
// its entry while the other players still load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/game_assets.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

TEST(PlayerAssets, ShippedPlayersLoadCleanWithTheirSessions) {
    const GameAssets assets = GameAssets::Load(BQ_SOURCE_ASSETS_DIR);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(assets.errors.empty()) << assets.errors.front();
    for (const char* name : {"engaged", "casual", "greedy"})
        EXPECT_NE(assets.FindPlayer(name), nullptr) << name;
    const PlayerProfileAsset* casual = assets.FindPlayer("casual");
    // Stops the test here if the player is missing, since the next lines dereference the pointer.
    ASSERT_NE(casual, nullptr);
    EXPECT_GT(casual->sessionMinutes, 0);
    EXPECT_GT(casual->sessionsPerDay, 0);
}

TEST(PlayerAssets, EachMistakeNamesItsEntryAndOnlyThatEntryIsSkipped) {
    const fs::path dir = fs::temp_directory_path() / "bq_player_assets";
    fs::remove_all(dir);
    fs::copy(BQ_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive);
    const std::string good = R"({"name":"good","tapsPerSecond":5})";
    struct Case {
        std::string entry;
        std::string error;
    };
    // Each error is the expected start of the message, including the entry's index. The bad entry
    // comes first, hence players[0], except for the repeated name, which needs an earlier "good"
    // and so sits at players[1]. In the sessions case, 600 minutes times 3 is 1800, more than the
    // 1440 in a day.
    const Case cases[] = {
        {R"({"name":"two words"})", "players.json: players[0] (two words): \"name\" must be one word"},
        {R"({"name":"a","tapsPerSecond":-1})",
         "players.json: players[0] (a): \"tapsPerSecond\" is out of range"},
        {R"({"name":"a","sessionMinutes":10})",
         "players.json: players[0] (a): \"sessionMinutes\" and \"sessionsPerDay\" go together"},
        {R"({"name":"a","sessionMinutes":600,"sessionsPerDay":3})",
         "players.json: players[0] (a): its sessions fill the whole day"},
        {R"({"name":"a","battles":"yes"})",
         "players.json: players[0] (a): \"battles\" must be true or false"},
        {R"({"name":"good"})", "players.json: players[1] (good): repeats a name"},
    };
    for (const Case& c : cases) {
        const bool repeat = c.error.find("repeats") != std::string::npos;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Opening it also empties the file left by the previous case.
        std::ofstream(dir / "players.json")
            << R"({"players":[)" + (repeat ? good + "," : std::string()) + c.entry + "," + good + "]}";
        const GameAssets assets = GameAssets::Load(dir);
        ASSERT_FALSE(assets.errors.empty()) << c.error;
        // rfind from position 0 returns 0 only when the message begins with the expected text.
        EXPECT_EQ(assets.errors[0].rfind(c.error, 0), 0u) << assets.errors[0];
        // One player survives in every case. For the repeat, the list is good, good, good: the
        // first is kept and the two after it are dropped.
        ASSERT_EQ(assets.players.size(), 1u) << c.error;
        EXPECT_EQ(assets.players[0].name, "good");
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bq
