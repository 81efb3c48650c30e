#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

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

// A save in a folder that cannot be written: the saved character plays, under a notice that
// says nothing will be kept, once, until the player closes it. Run in a child that cannot write
// the folder (a user other than root, who may write anything).
TEST_F(SecondCopyScreenTest, ASaveThatCannotBeWrittenPlaysUnderANoticeThatCloses) {
    StartPlaying({}, "Ada");
    driver.reset();
    host.reset();
    const bool root = geteuid() == 0;
    std::filesystem::permissions(dataDir, root ? std::filesystem::perms(0755) : std::filesystem::perms(0555));
    const pid_t child = fork();
    if (child == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Start();
        const auto shown = [this] {
            const auto windows = Dump()["windows"];
            return std::find(windows.begin(), windows.end(), "ReadOnlySave") != windows.end();
        };
        const bool ok = game().CharacterLoaded && runtime().Get<KeyValueStore>().readOnly() && shown() &&
                        Press("notice.playOn") && (Frames(1), !shown());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(dataDir, std::filesystem::perms(0755));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(SecondCopyScreenTest, ASaveOfItsOwnPlaysAsUsual) {
    Start();
    EXPECT_NE(GameManager::instance.Get(), nullptr);
    EXPECT_FALSE(Control("notice.close").has_value());
    EXPECT_FALSE(Control("notice.playOn").has_value());
}

}  // namespace
}  // namespace bq::testing
