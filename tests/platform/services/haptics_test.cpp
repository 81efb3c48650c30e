/*
 * Checks that the installed haptics implementation records presets by name while enabled, and that
 * installing null replaces it with one that can still be played.
 */
#include "platform/services/haptics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/recording_haptics.h"

namespace bq {
namespace {

TEST(HapticsTest, RecordsPresetNamesOnlyWhileSwitchedOn) {
    auto recorder = std::make_shared<RecordingHaptics>();
    Haptics::Install(recorder);
    Haptics& haptics = Haptics::Current();
    ASSERT_EQ(&haptics, recorder.get());
    EXPECT_TRUE(haptics.enabled());

    haptics.Play(HapticPreset::SoftImpact);
    haptics.Play(HapticPreset::LightImpact);
    // Switched off, the Failure that follows is dropped and not held back for later: five plays
    // give four names.
    haptics.SetEnabled(false);
    haptics.Play(HapticPreset::Failure);
    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::Success);
    haptics.Play(HapticPreset::Failure);

    EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"soft", "light", "success", "failure"}));
    EXPECT_TRUE(recorder->played().empty());

    // Uninstalling leaves a working null implementation, never a dangling one.
    Haptics::Install(nullptr);
    // The test still holds the old recorder, so it can show that later plays no longer reach it.
    EXPECT_NE(&Haptics::Current(), recorder.get());
    Haptics::Current().Play(HapticPreset::SoftImpact);
    EXPECT_TRUE(recorder->played().empty());
}

}  // namespace
}  // namespace bq
