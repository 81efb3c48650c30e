/*
 * Tests the button that offers a rewarded ad: its registration with the HUD, its loading icon and
 * clickability, and its pulse. The buttons are built beside the shared ad scene and a UIManager,
 * and frames are run so that the ad's readiness reaches them through the facade.
 */
#include "ads/view/rewarded_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ads/ads_test_scene.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace bq {
namespace {

class RewardedButtonTest : public AdsTestScene {
  protected:
    void SetUp() override {
        AdsTestScene::SetUp();
        Build(2);
        hud = runtime.scene().CreateObject("UIManager")->AddComponent<UIManager>();
    }
    // Builds the button with its clickable part on the same object and the loading icon as a
    // child. The references are set while the component is being added, so they are in place
    // before its first frame.
    RewardedButton* Make(bool gated) {
        GameObject* object = runtime.scene().CreateObject("WatchButton");
        GameObject* icon = runtime.scene().CreateObject("Loading", &object->transform());
        Button* clickable = object->AddComponent<Button>();
        return object->AddComponentWith<RewardedButton>([&](RewardedButton& b) {
            b.button = Ref<Button>(clickable);
            b.LoadingIcon = Ref<GameObject>(icon);
            b.EffectedByMinLevel = gated;
        });
    }

    UIManager* hud = nullptr;
};

TEST_F(RewardedButtonTest, LevelGatedButtonsRegisterWithTheHudOnTheirFirstFrame) {
    RewardedButton* gated = Make(true);
    RewardedButton* free = Make(false);
    // Creating the button is not enough to register it. That happens on the first frame, and only
    // for the gated one.
    EXPECT_TRUE(hud->RewardedButtons.empty());
    Frames(1);
    ASSERT_EQ(hud->RewardedButtons.size(), 1u);
    EXPECT_EQ(hud->RewardedButtons[0].Get(), gated);
    (void)free;
}

TEST_F(RewardedButtonTest, LoadingIconAndInteractableFollowTheAdsReadiness) {
    RewardedButton* b = Make(false);
    network->ForceAvailable(false);
    // Two frames leave room for the change to pass from the network to the facade and from there
    // to the button.
    Frames(2);
    EXPECT_TRUE(b->LoadingIcon->activeSelf());
    EXPECT_FALSE(b->button->interactable);
    network->ForceAvailable(true);
    Frames(2);
    EXPECT_FALSE(b->LoadingIcon->activeSelf());
    EXPECT_TRUE(b->button->interactable);

    // Without a facade the button keeps what it showed.
    runtime.scene().DestroyImmediate(&sdk->gameObject());
    // With a facade this would disable the button, as in the first half of the test. Without one
    // it stays clickable, and a click still reaches its handlers.
    network->ForceAvailable(false);
    Frames(2);
    EXPECT_TRUE(b->button->interactable);

    int clicks = 0;
    b->OnClick += [&] { ++clicks; };
    b->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(RewardedButtonTest, PulsesByATenthThereAndBackFromARandomDelayAndStopsWhenHidden) {
    std::vector<RewardedButton*> buttons;
    for (int i = 0; i < 6; ++i) buttons.push_back(Make(false));
    // The first frame in which each button's scale leaves 1, with -1 for one that has not moved
    // yet.
    std::vector<int> firstMove(buttons.size(), -1);
    std::vector<float> largest(buttons.size(), 0), smallest(buttons.size(), 10);
    // Four seconds: enough for the longest start delay of one second and a full pulse up to 1.1
    // and back.
    for (int frame = 1; frame <= 240; ++frame) {
        runtime.Frame(kFrame);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Vector3 s = buttons[i]->transform().localScale();
            EXPECT_FLOAT_EQ(s.x, s.y);
            if (firstMove[i] < 0 && s.x != 1.0f) firstMove[i] = frame;
            largest[i] = std::max(largest[i], s.x);
            smallest[i] = std::min(smallest[i], s.x);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_GT(firstMove[i], 0);
        // One second is 60 frames; the other two allow for the first frame and the first visible
        // step.
        EXPECT_LE(firstMove[i], 62) << "the start delay is at most a second";
        EXPECT_NEAR(largest[i], 1.1f, 0.002f);
        EXPECT_NEAR(smallest[i], 1.0f, 0.002f);
    }
    EXPECT_NE(*std::min_element(firstMove.begin(), firstMove.end()),
              *std::max_element(firstMove.begin(), firstMove.end()))
        << "the buttons do not pulse in step";

    RewardedButton* b = buttons[0];
    b->gameObject().SetActive(false);
    // Checked without running a frame: hiding the button has to stop the tween and restore the
    // scale at once, or it would come back at a size in the middle of a pulse.
    EXPECT_FALSE(TweenEngine::Of(runtime).IsTweening(&b->transform()));
    EXPECT_EQ(b->transform().localScale(), b->defScale);
    Frames(30);
    EXPECT_EQ(b->transform().localScale(), Vector3::one());
    b->gameObject().SetActive(true);
    // Two seconds, longer than any start delay, so the pulse must have begun again after the
    // button was shown.
    Frames(120);
    EXPECT_TRUE(TweenEngine::Of(runtime).IsTweening(&b->transform()));
}

}  // namespace
}  // namespace bq
