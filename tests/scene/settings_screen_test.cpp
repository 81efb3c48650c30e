/*
 * Exercises the settings panel's haptic and sound switches from first start to restart. The tests
 * press controls by name, then compare the switch's look, the live haptic or volume state, and the
 * JSON kept under the "Settings" key. A start without a record writes the platform's defaults,
 * while a later start takes its values from the record.
 */
#include "scene/settings_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "scene/game_scene_fixture.h"
#include "ui/settings.h"

namespace bq {
namespace {

class SettingsScreenTest : public testing::GameSceneTest {
  protected:
    Settings& settings() { return *Settings::instance; }
    // The switch's value and whether its image shows the "on" colour.
    void ExpectSwitch(const Ref<Slider>& slider, bool on) {
        // The slider serves as a two-state switch, so its value is compared exactly with one of
        // its ends, 0 or 1.
        EXPECT_EQ(slider->value(), on ? 1.0f : 0.0f);
        EXPECT_EQ(slider->image()->color, on ? settings().Green : settings().Greyed);
    }
};

struct FirstRunCase {
    RuntimePlatform platform;
    bool haptic;
    const char* saved;
};

class SettingsFirstRunTest : public SettingsScreenTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(SettingsFirstRunTest, WritesThePlatformsDefaultsAtOnce) {
    const FirstRunCase c = GetParam();
    SessionOptions options;
    options.platform = c.platform;
    // The platform has to be in the options before this call, because the defaults are chosen and
    // saved during the start. The checks below run without a further frame or press.
    Start(options);
    EXPECT_EQ(store().GetString("Settings"), c.saved);
    ExpectSwitch(settings().Haptic, c.haptic);
    ExpectSwitch(settings().Sound, true);
    EXPECT_EQ(Haptics::Current().enabled(), c.haptic);
    EXPECT_EQ(AudioVolume::Get(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, SettingsFirstRunTest,
    ::testing::Values(FirstRunCase{RuntimePlatform::Android, false, R"({"haptic":false,"sound":true})"},
                      FirstRunCase{RuntimePlatform::Desktop, true, R"({"haptic":true,"sound":true})"},
                      FirstRunCase{RuntimePlatform::IPhone, true, R"({"haptic":true,"sound":true})"}));

TEST_F(SettingsScreenTest, SwitchesApplySaveAndComeBackAfterARestart) {
    StartPlaying();
    EXPECT_FALSE(Shown("settings.haptic"));
    ASSERT_TRUE(Press("settings.open"));
    const auto windows = Dump()["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "Settings"), windows.end());

    // Empties the recorder, so that Take() below sees only what the next press caused.
    haptics->Clear();
    ASSERT_TRUE(Press("settings.haptic"));  // off: no feedback
    EXPECT_TRUE(haptics->Take().empty());
    EXPECT_FALSE(Haptics::Current().enabled());
    ExpectSwitch(settings().Haptic, false);
    EXPECT_EQ(store().GetString("Settings"), R"({"haptic":false,"sound":true})");
    ASSERT_TRUE(Press("settings.haptic"));  // on: one light impact, though the switch was off
    EXPECT_EQ(haptics->Take(), std::vector<std::string>{"light"});
    EXPECT_TRUE(Haptics::Current().enabled());
    ExpectSwitch(settings().Haptic, true);

    AudioVolume::ClearHistory();
    ASSERT_TRUE(Press("settings.sound"));
    ExpectSwitch(settings().Sound, false);
    EXPECT_EQ(store().GetString("Settings"), R"({"haptic":true,"sound":false})");
    ASSERT_TRUE(Press("settings.sound"));
    ExpectSwitch(settings().Sound, true);
    EXPECT_EQ(AudioVolume::History(), (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(store().GetString("Settings"), R"({"haptic":true,"sound":true})");

    // Leaves sound off, which differs from the default of on. Without that difference the restart
    // below could not tell a loaded record from fresh defaults.
    ASSERT_TRUE(Press("settings.sound"));
    ASSERT_TRUE(Press("settings.open"));
    EXPECT_FALSE(Shown("settings.sound"));
    Start();  // the saved choice wins over the platform's default
    ExpectSwitch(settings().Sound, false);
    ExpectSwitch(settings().Haptic, true);
    EXPECT_EQ(AudioVolume::Get(), 0.0f);
}

TEST_F(SettingsScreenTest, AnUnreadableRecordKeepsTheSwitchesOn) {
    Start();
    // The text is not JSON, so neither value can be read from it, and the second start has to fall
    // back to on for both.
    store().SetString("Settings", "haptic=0");
    Start();
    ExpectSwitch(settings().Haptic, true);
    ExpectSwitch(settings().Sound, true);
}

}  // namespace
}  // namespace bq
