/*
 * Runs the debug options against a live game scene and checks what they do to the interface, the
 * ad manager, the sky, the player and the saved values. Most tests call a setter and then read the
 * game's own state, not just the option. The last one sends text commands through the driver and
 * reads the results from its dump. Most effects must show as soon as the setter returns; hiding
 * the buttons and restarting are checked after frames have run.
 */
#include "debug/view/debug_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "platform/headless/driver_command.h"
#include "platform/math/material.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/game_object.h"
#include "platform/services/debug_panel_registry.h"
#include "platform/ui/button.h"
#include "scene/game_scene_fixture.h"
#include "ui/next_item_ui.h"
#include "ui/ui_manager.h"

namespace bq {
namespace {

// The options act on the running game through their setters; each test has its own options
// object (the process's one, which the driver uses, is tested through the driver).
class DebugOptionsTest : public testing::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SkipRatingPrompt();
        StartPlaying();
    }
    // True only when the line parses, the command runs and no error text is left. A line that does
    // not parse returns early, as there is no command to run.
    bool Drive(const std::string& line) {
        DriverParseResult parsed = ParseDriverLine(line, 0);
        if (!parsed.command) return false;
        std::string error;
        return driver->Run(*parsed.command, error) && error.empty();
    }
    // Flattens each gradient into plain numbers so that whole lists can be compared with ==. A
    // colour key adds four numbers and an alpha key two, so a gradient with two of each gives
    // twelve.
    static std::vector<std::vector<float>> Keys(const std::vector<Gradient>& gradients) {
        std::vector<std::vector<float>> keys;
        for (const Gradient& g : gradients) {
            std::vector<float> k;
            for (const auto& c : g.colorKeys) k.insert(k.end(), {c.time, c.color.r, c.color.g, c.color.b});
            for (const auto& a : g.alphaKeys) k.insert(k.end(), {a.time, a.alpha});
            keys.push_back(std::move(k));
        }
        return keys;
    }
    // Looks the skybox up on each call, so a replaced material is seen. A skybox must be set,
    // since the result is dereferenced.
    Material& Sky() { return *RenderSettings::Of(runtime()).skybox; }
    DebugOptions options;
};

TEST_F(DebugOptionsTest, HiddenButtonsStayHiddenUntilSwitchedBack) {
    // With an empty list the loops below would pass without checking a single button.
    ASSERT_FALSE(ui().IngameButtons.empty());
    // True hides the buttons here, and false shows them again.
    options.SetButtonsEnabled(true);
    Frames(1);
    for (const auto& button : ui().IngameButtons) EXPECT_FALSE(button->gameObject().activeSelf());
    // Something shows them again (a page closing): the next frame hides them once more.
    for (const auto& button : ui().IngameButtons) button->gameObject().SetActive(true);
    Frames(1);
    for (const auto& button : ui().IngameButtons) EXPECT_FALSE(button->gameObject().activeSelf());
    // No frame runs before the check, so the setter itself has to show the buttons.
    options.SetButtonsEnabled(false);
    for (const auto& button : ui().IngameButtons)
        EXPECT_TRUE(button->gameObject().activeSelf()) << button->gameObject().name;
}

TEST_F(DebugOptionsTest, AdSwitchesCopyTheSameValueIntoTheAdFacade) {
    SDKManager& sdk = *SDKManager::instance;
    // On, off and on again covers a change in both directions, whatever the manager started with.
    for (const bool value : {true, false, true}) {
        options.SetIsAdFree(value);
        options.SetPassRewarded(value);
        EXPECT_EQ(sdk.isAdsEnabled, value);
        EXPECT_EQ(sdk.skipRewarded, value);
        EXPECT_EQ(options.IsAdFree(), value);
    }
}

TEST_F(DebugOptionsTest, GreenScreenKeepsTheFirstSkyAndGivesItBack) {
    const auto before = Keys(game().SkyboxGradients);
    // The green screen leaves a single gradient, so at least two are needed here for the swap to
    // be visible in the count.
    ASSERT_GE(before.size(), 2u);

    // Off without ever being on: the sky is left alone.
    const auto rampBefore = Sky().GetTexture("_Ramp");
    options.SetGreenScreenEnabled(false);
    EXPECT_EQ(Keys(game().SkyboxGradients), before);
    EXPECT_EQ(Sky().GetTexture("_Ramp"), rampBefore);

    options.SetGreenScreenEnabled(true);
    options.SetGreenScreenEnabled(true);  // a second "on" must not remember the green
    ASSERT_EQ(game().SkyboxGradients.size(), 1u);
    EXPECT_EQ(game().SkyboxGradients[0].Evaluate(0.5f).g, 1.0f);
    EXPECT_EQ(game().SkyboxGradients[0].Evaluate(0.5f).r, 0.0f);
    // The second call found the green gradient already in place. Had it stored that, the real sky
    // would be lost and switching off would give back green.
    EXPECT_EQ(Keys(options.rememberedGradients()), before);
    // The material's ramp texture has to change together with the gradient list, without waiting
    // for a frame.
    EXPECT_NE(Sky().GetTexture("_Ramp"), rampBefore);

    options.SetGreenScreenEnabled(false);
    EXPECT_EQ(Keys(game().SkyboxGradients), before);
    EXPECT_FALSE(options.greenScreenEnabled());
}

TEST_F(DebugOptionsTest, EditsReachTheSaveAndNonFiniteOrNegativeValuesAreRefused) {
    options.SetMuscle(1234);
    EXPECT_EQ(player().Muscle(), 1234);
    // The -1 is what a missing key would give, so a value that was never saved cannot pass for
    // 1234.
    EXPECT_EQ(store().GetInt("Muscle", -1), 1234);
    options.SetMuscle(-5);
    EXPECT_EQ(store().GetInt("Muscle", -1), 1234);

    options.SetCurrency(50.5);
    EXPECT_EQ(game().TotalCurrency(), 50.5);
    // NaN compares false with every number and plus infinity is not negative, so a plain test for
    // values below zero would let both through.
    for (const double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        options.SetCurrency(bad);
        EXPECT_EQ(game().TotalCurrency(), 50.5);
    }
    // Read after all three refused values, so this also shows that none of them reached the save,
    // where the amount is kept as text.
    EXPECT_EQ(store().GetString("TotalCurrency"), "50.5");

    options.SetObjectSizeMultiplier(2.5f);
    options.SetMaxObjectSizeWithGrow(7);
    EXPECT_EQ(player().ObjectSizeMultiplier, 2.5f);
    EXPECT_EQ(player().MaxSizeOfObject, 7.0f);
}

TEST_F(DebugOptionsTest, HidersSwitchTheirPartsOfTheInterfaceAndScenery) {
    // Pairs a setter with a way to find the part it hides. The part is looked up again at each
    // check instead of being kept as a pointer.
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::function<GameObject*()> part;
    };
    // The next item and the sell button have a row each but share one option, which has to hide
    // both.
    const std::vector<Case> cases = {
        {"top bar", [&](bool v) { options.SetHideTopBarUI(v); }, [&] { return ui().TopBar.Get(); }},
        {"next item", [&](bool v) { options.SetHideBottomBarExceptCurrentItemUIElements(v); },
         [&] { return &ui().nextItemUI->gameObject(); }},
        {"sell", [&](bool v) { options.SetHideBottomBarExceptCurrentItemUIElements(v); },
         [&] { return &ui().SellButtonUI->gameObject(); }},
        {"environment", [&](bool v) { options.SetHideEnvironments(v); },
         [&] { return &game().LevelEnvironment->gameObject(); }},
        {"earth", [&](bool v) { options.SetHideEarthUI(v); }, [&] { return &game().Earth->gameObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        EXPECT_FALSE(c.part()->activeSelf());
        c.set(false);
        EXPECT_TRUE(c.part()->activeSelf());
    }
    options.SetUIEnabled(false);
    EXPECT_FALSE(options.UIEnabled());
    options.SetUIEnabled(true);
    EXPECT_TRUE(options.UIEnabled());
}

TEST_F(DebugOptionsTest, TheDriverSetsAndCallsThroughTheRegistryAndDumpsEveryOption) {
    // The commands below act on the process's own options, not on the fixture's object, so these
    // must exist first.
    ASSERT_NE(DebugOptions::Current(), nullptr);
    EXPECT_TRUE(Drive("set Muscle 77"));
    EXPECT_EQ(store().GetInt("Muscle", -1), 77);
    EXPECT_TRUE(Drive("set IsAdFree on"));
    const auto dump = Dump()["debug"];
    EXPECT_EQ(dump["Muscle"], 77);
    EXPECT_EQ(dump["IsAdFree"], true);
    EXPECT_EQ(dump["greenScreenEnabled"], false);
    for (const char* option : {"PassRewarded", "UIEnabled", "ButtonsEnabled", "HideTopBarUI",
                               "HideBottomBarExceptCurrentItemUIElements", "HideEnvironments", "HideEarthUI",
                               "Currency", "ObjectSizeMultiplier", "MaxObjectSizeWithGrow"}) {
        EXPECT_TRUE(dump.contains(option)) << option;
    }
    EXPECT_TRUE(Drive("set IsAdFree off"));
    // An unusable number, an unknown option and an unknown call must each be reported as a
    // failure, not silently ignored.
    EXPECT_FALSE(Drive("set Currency nan"));
    EXPECT_FALSE(Drive("set Nothing 1"));
    EXPECT_FALSE(Drive("call Nothing"));

    // The restart reloads the scene: the options survive, the game's objects start afresh.
    const Ref<GameManager> before = GameManager::instance;
    EXPECT_TRUE(Drive("call RestartGame"));
    Frames(2);
    EXPECT_FALSE(before);
    ASSERT_TRUE(GameManager::instance);
    // The new player has 77 because the first command wrote it to the save.
    EXPECT_EQ(player().Muscle(), 77);
}

}  // namespace
}  // namespace bq
