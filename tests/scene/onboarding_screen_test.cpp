#include "scene/onboarding_screen.h"

#include <gtest/gtest.h>

#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "scene/game_scene_fixture.h"
#include "ui/buy_button.h"
#include "ui/next_item_ui.h"
#include "ui/onboard_ui.h"

namespace bq {
namespace {

class OnboardingTest : public testing::GameSceneTest {
  protected:
    OnboardUI& onboard() { return *ui().OnboardUI; }
    bool FingerShown() { return onboard().Finger->activeInHierarchy(); }
    Vector3 Finger() { return onboard().Finger->transform().position(); }
    Vector3 Bicep() { return onboard().BicepTouchPosition->transform().position(); }
    Vector3 SellButton() { return ui().SellButtonUI->transform().position(); }
    Vector3 BuyButton() { return ui().nextItemUI->BuyButton->transform().position(); }
    int SecondWeightCost() { return weights().items[1]->GetCost(); }
    // A tap where the finger points: it takes no touches, so the character under it lifts.
    void TapOnFinger() {
        const Vector3 at = Finger();
        driver->Tap({at.x, at.y});
    }
    void ExpectAt(Vector3 actual, Vector3 expected) { EXPECT_LT(Vector3::Distance(actual, expected), 1.0f); }
};

TEST_F(OnboardingTest, FirstStartTeachesTapSellAndBuyThenIsDone) {
    Start();
    EXPECT_FALSE(FingerShown());  // nothing until the character is made
    EXPECT_FALSE(ui().MaxScoreLine->activeSelf());
    ASSERT_TRUE(Press("creator.accept"));
    Frames(1);
    ASSERT_TRUE(FingerShown());
    ExpectAt(Finger(), Bicep());
    EXPECT_EQ(Dump()["windows"], nlohmann::ordered_json::array({"Finger"}));

    TapOnFinger();
    Seconds(1.5f);
    EXPECT_EQ(player().Muscle(), 1);
    ExpectAt(Finger(), Bicep());  // far from the price yet

    // Enough muscle, no money: the finger goes to the sell button and waits there.
    player().SetMuscle(SecondWeightCost());
    Seconds(0.7f);
    ExpectAt(Finger(), SellButton());
    ASSERT_TRUE(Press("sell"));
    Seconds(0.7f);
    ExpectAt(Finger(), BuyButton());
    EXPECT_TRUE(FingerShown());
    EXPECT_EQ(store().GetInt("FirstStart", 0), 0);

    ASSERT_TRUE(Press("next.buy"));
    Frames(2);
    EXPECT_FALSE(FingerShown());
    EXPECT_TRUE(onboard().FirstStart);
    EXPECT_EQ(store().GetInt("FirstStart", 0), 1);
    EXPECT_TRUE(ui().MaxScoreLine->activeSelf());
}

TEST_F(OnboardingTest, MoneyThatAlreadyPaysSkipsTheSellStep) {
    Start();
    game().SetTotalCurrency(SecondWeightCost());
    ASSERT_TRUE(Press("creator.accept"));
    Frames(2);
    ASSERT_TRUE(FingerShown());
    // Straight to the buy button in one half-second move (by way of the sell button it would
    // still be on its way).
    Seconds(0.6f);
    ExpectAt(Finger(), BuyButton());
    ASSERT_TRUE(Press("next.buy"));
    Frames(2);
    EXPECT_TRUE(onboard().FirstStart);
    // This player never lifted, so the reminder points at the character straight away.
    EXPECT_TRUE(FingerShown());
    ExpectAt(Finger(), Bicep());
}

TEST_F(OnboardingTest, AfterTheLessonTheFingerRemindsAnIdlePlayer) {
    StartPlaying();
    store().SetInt("FirstStart", 1);
    Start();  // a returning player
    ASSERT_TRUE(game().CharacterLoaded);
    Frames(1);
    // The last lift is the earliest time there is: the reminder shows at once.
    EXPECT_TRUE(FingerShown());
    ExpectAt(Finger(), Bicep());
    EXPECT_TRUE(ui().MaxScoreLine->activeSelf());

    TapOnFinger();
    Seconds(1.0f);  // the lift moment has come
    EXPECT_TRUE(FingerShown());
    Seconds(1.6f);  // two seconds after the lift moment it goes
    EXPECT_FALSE(FingerShown());

    // The lift moment came 2 to 2.6 s ago; the clock also moves with every frame.
    runtime().wallClock().Advance(11);
    Seconds(0.5f);  // 13.5 to 14.1 s since the lift
    EXPECT_FALSE(FingerShown());
    runtime().wallClock().Advance(2);  // over 15.5 s since the lift, more than the 15 s default
    Frames(2);
    EXPECT_TRUE(FingerShown());
    ExpectAt(Finger(), Bicep());
}

}  // namespace
}  // namespace bq
