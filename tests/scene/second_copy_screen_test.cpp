#include <gtest/gtest.h>

#include "scene/game_scene_fixture.h"

namespace bq::testing {
namespace {

class SecondCopyScreenTest : public GameSceneTest {};

// A copy started on a save another copy holds says so and offers to close, instead of
// greeting the player with the character creator of a game it could never save.
TEST_F(SecondCopyScreenTest, ASaveInUseShowsTheNoticeAndNoNewGame) {
    std::filesystem::create_directories(dataDir);
    KeyValueStore first(dataDir, {.busyTimeoutMs = 0});
    ASSERT_TRUE(first.persistent());
    Start();
    EXPECT_EQ(GameManager::instance.Get(), nullptr);
    EXPECT_EQ(Dump()["windows"], nlohmann::ordered_json::parse(R"(["SecondCopy"])"));
    EXPECT_FALSE(Shown("creator.accept"));
    ASSERT_TRUE(Press("notice.close"));
    EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(SecondCopyScreenTest, ASaveOfItsOwnPlaysAsUsual) {
    Start();
    EXPECT_NE(GameManager::instance.Get(), nullptr);
    EXPECT_FALSE(Control("notice.close").has_value());
}

}  // namespace
}  // namespace bq::testing
