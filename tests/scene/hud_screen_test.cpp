/*
 * Checks the in-game HUD on the running scene: the weight panels, the battle and rewarded buttons,
 * the height markers, the counters and the layout on several phone sizes. Tests change the game
 * state directly or press controls, and direct changes reach the widgets once a frame has run; the
 * results are read from the widgets, from Control or from Dump. Remote settings have to be loaded
 * before the session starts. Where a test jumps to a higher level and then needs a clear screen,
 * it keeps the rating prompt away and declines the powerup offers first.
 */
#include "scene/hud_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "character/character_controller.h"
#include "character/lift_object.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/text/number_culture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "scene/game_scene_fixture.h"
#include "ui/battle_button.h"
#include "ui/current_item_ui.h"
#include "ui/next_item_ui.h"
#include "ui/shop.h"
#include "ui/ui_manager.h"
#include "util/height_formatter.h"
#include "util/kilo_formatter.h"
#include "versus/versus_match.h"

namespace bq {
namespace {

using HudScreenTest = testing::GameSceneTest;

// The "+N" of a lift floats in the game view: a window opened while it floats covers it.
TEST_F(HudScreenTest, GainTextsDrawUnderTheWindows) {
    StartPlaying();
    driver->Tap(driver->screenCentre());
    // Searches the whole scene, as the gain texts are told apart just by their leading plus sign.
    const auto floating = [this] {
        for (const Text* text : runtime().scene().FindObjectsOfType<Text>())
            if (text->text.starts_with("+")) return true;
        return false;
    };
    // Stops at the first frame with a gain, within 2 s at most, so the shop opens while the text
    // is still there.
    for (int frame = 0; frame < 120 && !floating(); ++frame) Frames(1);
    ASSERT_TRUE(Press("shop.open"));
    // The list is in drawing order: a later item covers an earlier one, so comparing indices tells
    // which is on top.
    const UIDrawList list = runtime().Get<EventSystem>().BuildDrawList();
    const Transform& shop = ui().Shop->transform();
    // The list's size stands for "no shop item found" and is ruled out by an assertion below. For
    // the gains 0 is a valid index, so a separate count tells whether one was found.
    std::size_t firstShop = list.items.size(), lastGain = 0, gains = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const Graphic* graphic = list.items[i].graphic;
        if (graphic->transform().IsChildOf(shop)) firstShop = std::min(firstShop, i);
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (text && text->text.starts_with("+")) {
            lastGain = i;
            ++gains;
        }
    }
    ASSERT_GT(gains, 0u) << "the lift's gain should be floating";
    ASSERT_LT(firstShop, list.items.size());
    EXPECT_LT(lastGain, firstShop);
}

TEST_F(HudScreenTest, PanelsOfferTheTwoLowestUnownedWeightsUntilNoneIsLeft) {
    StartPlaying();
    // The first weight is the one in hand at the start, so the offers begin at index 1.
    auto& items = weights().items;
    NextItemUI& next = *ui().nextItemUI;
    NextItemUI& second = *ui().secondNextItemUI;
    EXPECT_EQ(next.liftObject, items[1]);
    EXPECT_EQ(second.liftObject, items[2]);
    auto texts = Dump()["texts"];
    EXPECT_EQ(texts["nextItemUI"]["itemName"], items[1]->Id);
    EXPECT_EQ(texts["nextItemUI"]["CostText"], KiloFormatter::numStr(items[1]->GetCost()));
    EXPECT_EQ(texts["secondNextItemUI"]["itemName"], items[2]->Id);

    // Buying the second-next weight: the next panel keeps its weight, the second moves on.
    game().SetTotalCurrency(items[2]->GetCost());
    Frames(1);
    ASSERT_TRUE(Press("secondNext.buy"));
    EXPECT_TRUE(items[2]->Unlocked);
    EXPECT_EQ(game().TotalCurrency(), 0);
    // Weights can be bought out of order: index 1 is still unowned and stays the lowest, while the
    // second panel passes over index 2 to 3.
    EXPECT_EQ(next.liftObject, items[1]);
    EXPECT_EQ(second.liftObject, items[3]);
    EXPECT_EQ(Dump()["texts"]["secondNextItemUI"]["itemName"], items[3]->Id);

    // One unowned weight left: the second panel hides and the first shows it.
    for (std::size_t i = 1; i + 1 < items.size(); ++i) items[i]->Unlocked = true;
    Frames(1);
    EXPECT_EQ(next.liftObject, items.back());
    EXPECT_TRUE(Shown("next.buy"));
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_FALSE(Shown("secondNext.buy"));
    EXPECT_FALSE(Dump()["texts"].contains("secondNextItemUI"));

    items.back()->Unlocked = true;
    Frames(1);
    EXPECT_FALSE(next.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
}

// The panels' gain texts are written again only when the gain changes: every change must still
// reach them, as writing them each frame would.
TEST_F(HudScreenTest, GainTextsFollowTheMultiplierTheWeightAndAnOverwrite) {
    StartPlaying();
    Frames(1);
    UIManager& hud = ui();
    ASSERT_TRUE(hud.currentItemUI && hud.currentItemUI->connectedItem);
    Text& next = *hud.nextItemUI->itemMuscleGain;
    Text& second = *hud.secondNextItemUI->itemMuscleGain;
    Text& held = *hud.currentItemUI->itemMuscleGain;
    const auto& items = weights().items;
    // The cases run in order on one session and build on each other. Owning the next weight, for
    // example, moves the panel to another one, and the multiplier of 3 still applies there.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a multiplier", [&] { player().MuscleMultiplier = 3.0f; }},
        {"the next weight owned", [&] { items[1]->Unlocked = true; }},
        {"another weight in hand", [&] { weights().SellectItem(items[2]); }},
        {"the texts overwritten", [&] { next.text = second.text = held.text = "?"; }},
        {"the multiplier back", [&] { player().MuscleMultiplier = 1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1);
        // The expected text is computed after the frame from the weight the panel now shows. In
        // the overwrite case the gain itself is unchanged, so comparing gains alone would leave
        // the "?" standing.
        EXPECT_EQ(next.text, std::to_string(hud.nextItemUI->liftObject->GetMuscleGain()));
        EXPECT_EQ(second.text, std::to_string(hud.secondNextItemUI->liftObject->GetMuscleGain()));
        EXPECT_EQ(held.text, std::to_string(hud.currentItemUI->connectedItem->ObjectInfo->GetMuscleGain()));
    }
}

TEST_F(HudScreenTest, BuyButtonTakesPressesFromExactlyThePrice) {
    StartPlaying();
    const auto item = weights().items[1];
    const int cost = item->GetCost();
    // A price above 0 keeps cost - 1 from going negative and makes the two amounts fall on either
    // side of the limit.
    ASSERT_GT(cost, 0);
    game().SetTotalCurrency(cost - 1);
    Frames(1);
    EXPECT_TRUE(Shown("next.buy"));
    EXPECT_FALSE(Enabled("next.buy"));
    // Drops the events of the start, so the purchase event found below comes from this press.
    analytics->Clear();

    game().SetTotalCurrency(cost);
    Frames(1);
    ASSERT_TRUE(Press("next.buy"));
    EXPECT_TRUE(item->Unlocked);
    EXPECT_EQ(game().TotalCurrency(), 0);
    EXPECT_EQ(game().UnlockedItemToLevel(), 1);
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "ItemBought_Ingame"), names.end());
    // Buying also puts the weight in the character's hand.
    EXPECT_EQ(Dump()["held"], item->Id);
}

// One level with the button's expected state there. Where shown is false the test returns before
// reading locked, so that value has no effect.
struct BattleCase {
    int level;
    bool shown;
    bool locked;
};

class BattleButtonTest : public testing::GameSceneTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleButtonTest, ShowsFromLevelTwoAndUnlocksAtFive) {
    const BattleCase c = GetParam();
    // From level 2 on the prompt would cover the button and take the press meant for it.
    SkipRatingPrompt();
    StartPlaying();
    ReachLevel(c.level);
    DeclineOffers();
    Frames(2);
    EXPECT_EQ(Shown("battle"), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(ui().BattleButton->LockBar->activeSelf(), c.locked);
    if (c.locked) {
        EXPECT_EQ(Dump()["texts"]["BattleButton"]["LockLevelText"], "OBJ 5");
    }
    // Empties the recording, so that Take returns just what this press caused.
    haptics->Clear();
    ASSERT_TRUE(Press("battle"));
    // Locked, the press only buzzes; open, it opens the versus mode.
    EXPECT_EQ(haptics->Take(), c.locked ? std::vector<std::string>{"failure"} : std::vector<std::string>{});
    EXPECT_EQ(game().VersusMatch->isOpen(), !c.locked);
}

// The levels sit on both sides of each limit: 1 and 2 around showing, 4 and 5 around unlocking.
INSTANTIATE_TEST_SUITE_P(Levels, BattleButtonTest,
                         ::testing::Values(BattleCase{0, false, true}, BattleCase{1, false, true},
                                           BattleCase{2, true, true}, BattleCase{4, true, true},
                                           BattleCase{5, true, false}));

TEST_F(HudScreenTest, BattleLevelsComeFromRemoteSettings) {
    // Both limits are inclusive: with 1 the button shows on reaching level 1, still locked, and
    // with 3 the lock is gone at level 3. The lock's text follows the setting as well.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ShowBattleButtonAfter": 1, "battle_unlock_level": 3})"));
    StartPlaying();
    ReachLevel(1);
    Frames(2);
    EXPECT_TRUE(Shown("battle"));
    EXPECT_EQ(Dump()["texts"]["BattleButton"]["LockLevelText"], "OBJ 3");
    ReachLevel(3);
    Frames(1);
    EXPECT_FALSE(ui().BattleButton->LockBar->activeSelf());
}

TEST_F(HudScreenTest, HeightMarkersStandAtTheCharactersHeightsOnScreen) {
    StartPlaying();
    // Written to the store of the first run, which the restart below keeps. The profile made by
    // StartPlaying is kept too, so the creator does not come up again.
    store().SetInt("FirstStart", 1);
    Start();  // a returning player: the onboarding shows the best-height marker at once
    Frames(1);
    CharacterController& character = player();
    const float head = character.CharacterHeadTopPoint->position().y;
    // A new character's best height is its present one, so the two markers would coincide.
    EXPECT_FLOAT_EQ(character.MaxScoreHeight(), head);
    EXPECT_TRUE(ui().MaxScoreLine->activeSelf());
    EXPECT_FALSE(ui().CurrentScoreLine->activeSelf());  // equal heights: only the best shows

    // Two units above the head separates the markers, which brings the current one into view.
    character.SetMaxScoreHeight(head + 2);
    Seconds(2);  // the camera rig settles, so the frame's projection is the one the HUD used
    ASSERT_TRUE(ui().CurrentScoreLine->activeSelf());
    const Vector3 p = character.transform().position();
    const CameraComponent& camera = *CameraComponent::main;
    Vector3 best = camera.WorldToScreenPoint({p.x, p.y + head + 2, p.z});
    Vector3 current =
        camera.WorldToScreenPoint({p.x, p.y + character.CharacterHeadTopPoint->position().y, p.z});
    // The projected z is a depth, while the markers lie flat on the canvas. Left in, it would
    // count towards the distance compared with half a pixel.
    best.z = current.z = 0;
    EXPECT_LT(Vector3::Distance(ui().MaxScoreLine->transform().position(), best), 0.5f);
    EXPECT_LT(Vector3::Distance(ui().CurrentScoreLine->transform().position(), current), 0.5f);
    // The formatter is given the height times 20, so the two added units raise its input by 40.
    EXPECT_EQ(Dump()["texts"]["MaxScoreText"], HeightFormatter::MilimeterToImperial((head + 2) * 20.0));
    EXPECT_EQ(Dump()["texts"]["CurrentScoreText"],
              HeightFormatter::MilimeterToImperial(character.CharacterHeadTopPoint->position().y * 20.0));
}

// The height texts are written again only when the tenth of a foot they show changes: every
// other change must still reach them, as writing them each frame would.
TEST_F(HudScreenTest, HeightTextsFollowTheHeightTheCultureAndAnOverwrite) {
    StartPlaying();
    Frames(1);
    CharacterController& character = player();
    Text& text = *ui().MaxScoreText;
    // Well above the starting best height, so the first case is a real rise.
    const float base = character.CharacterHeadTopPoint->position().y + 10;
    // The culture is a global setting, not part of the session. The loop below uses expectations
    // that do not leave the test, so the restore at its end is reached even after a failure.
    const NumberCulture saved = NumberCulture::Current();
    const NumberCulture comma{"test-comma", ",", "."};
    // The half-step case is 1.27 / 20 * 1001 = 63.5635 units. Times 20 that is 1271.27, and
    // divided by 25.4 it is 50.05, midway between 50.0 and 50.1, where a small error in deciding
    // whether the shown tenth changed would keep a stale text.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a best height", [&] { character.SetMaxScoreHeight(base); }},
        {"a hair higher, the same tenth", [&] { character.SetMaxScoreHeight(base + 0.001f); }},
        {"a tenth of a foot higher", [&] { character.SetMaxScoreHeight(base + 0.2f); }},
        // 1.27 mm / 25.4 is a half step of a tenth, which rounds away from zero.
        {"near a half step", [&] { character.SetMaxScoreHeight(static_cast<float>(1.27 / 20 * 1001)); }},
        {"another culture", [&] { NumberCulture::SetCurrent(comma); }},
        {"the culture back", [&] { NumberCulture::SetCurrent(saved); }},
        {"the text overwritten", [&] { text.text = "?"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1);
        // Formatted afresh from the stored height under the culture now in force, so the
        // expectation shares no remembered state with the HUD.
        EXPECT_EQ(text.text, HeightFormatter::MilimeterToImperial(character.MaxScoreHeight() * 20.0));
    }
    NumberCulture::SetCurrent(saved);
}

TEST_F(HudScreenTest, RewardedButtonsShowFromTheFacadesLevelUnlessHidden) {
    StartPlaying();
    // The levels 2 and 3 used below are chosen around this value; if the default changes, the test
    // stops here with a clear reason.
    ASSERT_EQ(SDKManager::instance->ShowRewardedButtonsAfterLevel, 3);
    ReachLevel(2);
    Frames(1);
    EXPECT_FALSE(Shown("next.rewarded"));
    EXPECT_FALSE(Shown("secondNext.rewarded"));
    ReachLevel(3);
    Frames(1);
    EXPECT_TRUE(Shown("next.rewarded"));
    EXPECT_TRUE(Shown("secondNext.rewarded"));
    // No ad is ready in a run without the ad service: the button waits, greyed.
    EXPECT_FALSE(Enabled("next.rewarded"));

    RewardedButton* first = ui().RewardedButtons.front().Get();
    ASSERT_NE(first, nullptr);
    // The flag outranks the level: the button was showing at level 3 and must go within a frame.
    first->hide = true;
    Frames(1);
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(HudScreenTest, CountersShowMuscleAndMoneyInShortForm) {
    StartPlaying();
    player().SetMuscle(1234);
    game().SetTotalCurrency(4500000);
    Frames(1);
    const auto texts = Dump()["texts"];
    // 1234 is 1.234 thousand, shown with two decimals; 4500000 is 4.5 million, shown without a
    // trailing zero.
    EXPECT_EQ(texts["MuscleText"], "1.23k");
    EXPECT_EQ(texts["MoneyText"], "4.5M");
    EXPECT_EQ(texts["currentItemUI"]["itemName"], weights().items[0]->Id);
}

// The layout on phones from 9:16 to 9:21: every control on the screen, and the band where the
// character stands (between the button row and the panels) free of anything that takes touches.
class HudLayoutTest : public testing::GameSceneTest, public ::testing::WithParamInterface<Vector2> {};

TEST_P(HudLayoutTest, ControlsFitAndTheMiddleTakesNoTouches) {
    const Vector2 screen = GetParam();
    SessionOptions options;
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    SkipRatingPrompt();
    StartPlaying(options);
    ReachLevel(3);  // battle and rewarded buttons shown
    DeclineOffers();
    Frames(1);

    // The band starts as the whole screen height and shrinks as the controls are visited.
    float bandTop = screen.y;
    float bandBottom = 0;
    for (const char* name : {"sell", "battle", "shop.open", "upgrades.open", "settings.open", "next.buy",
                             "next.rewarded", "secondNext.buy", "secondNext.rewarded"}) {
        auto state = Control(name);
        ASSERT_TRUE(state && state->visible) << name;
        const Rect r = state->screenRect;
        EXPECT_GE(r.xMin(), 0) << name;
        EXPECT_LE(r.xMax(), screen.x) << name;
        EXPECT_GE(r.yMin(), 0) << name;
        EXPECT_LE(r.yMax(), screen.y) << name;
        // Controls in the upper half bound the band from above, the others from below.
        if (r.center().y > screen.y / 2) {
            // y grows upwards, so a control in the upper half limits the band with its lower edge
            // and one in the lower half with its upper edge.
            bandTop = std::min(bandTop, r.yMin());
        } else {
            bandBottom = std::max(bandBottom, r.yMax());
        }
    }
    // On a 1080 by 1920 screen this asks for at least 1056 pixels of free height.
    EXPECT_GE(bandTop - bandBottom, 0.55f * screen.y);
    EventSystem& events = runtime().Get<EventSystem>();
    // Samples the band in rows 40 pixels apart, starting 20 pixels inside its edges, over the
    // middle 60 percent of the width. At 1080 pixels that is x from 216 to 864 in steps of 54. A
    // touchable graphic lying there unseen would swallow the taps that lift.
    for (float y = bandBottom + 20; y < bandTop - 20; y += 40) {
        for (float x = screen.x * 0.2f; x <= screen.x * 0.8f; x += screen.x * 0.05f) {
            EXPECT_FALSE(events.IsPointerOverUI(Vector2{x, y})) << x << ", " << y;
        }
    }
}

// 1080 by 1920 is 9:16 and 1080 by 2520 is 9:21. 720 by 1280 repeats the first shape with fewer
// pixels, and 1440 by 3200 is 9:20 with more, so scaling is tested as well as shape.
INSTANTIATE_TEST_SUITE_P(Phones, HudLayoutTest,
                         ::testing::Values(Vector2{1080, 1920}, Vector2{1080, 2340}, Vector2{1080, 2520},
                                           Vector2{720, 1280}, Vector2{1440, 3200}));

}  // namespace
}  // namespace bq
