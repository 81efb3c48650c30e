#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/services/remote_config.h"

namespace bq {
namespace {

// The first test leaves global state behind, as one stopped by a failed ASSERT before putting
// it back would; the second, run after it in the same process, must start clean.
std::vector<std::string>* leakedLines = nullptr;

TEST(GlobalStateReset, ATestStoppedHalfwayLeavesItsStateBehind) {
    static std::vector<std::string> lines;
    leakedLines = &lines;
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ShowBattleButtonAfter": 7})"));
    Log::SetListener([](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    Log::SetThreshold(LogLevel::Error);
    // Here a failing check would return before the listener and the settings are put back.
}

TEST(GlobalStateReset, TheNextTestStartsClean) {
    EXPECT_FALSE(RemoteConfig::GetInstance().Has("ShowBattleButtonAfter"));
    const std::size_t before = leakedLines != nullptr ? leakedLines->size() : 0;
    Log::Info("test", "a line for whoever listens");
    if (leakedLines != nullptr) {
        EXPECT_EQ(leakedLines->size(), before) << "the listener is still set";
    }
    EXPECT_NE(Log::Recent().size(), 0u) << "Info lines are kept again";
}

}  // namespace
}  // namespace bq
