/*
 * Drives the simulated ad network frame by frame and checks its timing, its answers and its
 * on-screen overlay. The fixture owns a runtime and gathers callbacks, events and warnings into
 * shared lists and counters that the tests compare. Time passes only through Frame calls, so a
 * delay is tested by running the matching number of frames. The usual order is install, init, wait
 * for the load, show, then close, and a rewarded request yields its outcome through the callback.
 * Some tests build a second runtime and install a network on that one instead.
 */
#include "platform/services/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_ad_screens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace bq {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Nine hexadecimal digits in mixed case, the form that init accepts. The malformed keys tested
// below are too short, too long or hold a letter past f.
constexpr const char* kGoodKey = "0123456aB";

// A run with the simulated network installed, its outcomes and events collected.
class SimulatedAdNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view text) {
            if (level >= LogLevel::Warning) problems.emplace_back(text);
        });
    }
    // The listener and the callbacks capture the fixture, so they are taken out here, before its
    // members are destroyed.
    void TearDown() override {
        Log::SetListener({});
        AdServiceClient::Install(nullptr);
    }

    // Subscribes the collectors before any init call, so an event raised during start-up is
    // counted too.
    SimulatedAdNetwork& Install(SimulatedAdSettings settings = Quick()) {
        SimulatedAdNetwork& installed = SimulatedAdNetwork::Install(runtime, settings);
        installed.rewardedAdResultCallback = [this](RewardedAdOutcome o) { outcomes.push_back(o); };
        installed.OnQuandleAdsSdkInitializedEvent += [this] { ++initEvents; };
        installed.OnQuandleAdsInterstitialShownEvent += [this] { ++interstitialEvents; };
        installed.mediation().onBannerAdLoadedEvent += [this] { ++bannerEvents; };
        return installed;
    }
    // Short delays, so a test reaches a ready service in a few frames.
    static SimulatedAdSettings Quick() {
        // The rewarded length and the interstitial close delay keep their defaults of five and two
        // seconds, which the close-time tests below rely on.
        SimulatedAdSettings s;
        s.initDelay = 0.1f;
        s.rewardedLoadDelay = 0.1f;
        s.bannerLoadDelay = 0.1f;
        return s;
    }
    void Seconds(float seconds) {
        // Rounding matters because a float quotient can land just under a whole number, and
        // truncation would then lose a frame. For example, 0.1 s is 6 frames and 0.15 s is 9.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
            runtime.Frame(kFrame);
    }
    SimulatedAdNetwork& Ready(SimulatedAdSettings settings = Quick()) {
        SimulatedAdNetwork& n = Install(settings);
        n.init(kGoodKey);
        // Loading starts after init has finished, so the two delays add up. With the quick
        // settings this runs 0.1 + 0.1 + 0.1 = 0.3 s, or 18 frames, the last part being a margin.
        Seconds(settings.initDelay + settings.rewardedLoadDelay + 0.1f);
        return n;
    }

    Runtime runtime;
    std::vector<RewardedAdOutcome> outcomes;
    std::vector<std::string> problems;
    int initEvents = 0;
    int interstitialEvents = 0;
    int bannerEvents = 0;
};

TEST_F(SimulatedAdNetworkTest, BecomesReadyOnceAfterTheDelayAndThenLoadsARewardedAd) {
    SimulatedAdNetwork& network = Install();
    network.init(kGoodKey);
    EXPECT_FALSE(network.initialised());
    runtime.Frame(kFrame);
    EXPECT_FALSE(network.initialised());
    // Together with the single frame above this makes 7 frames, about 0.117 s. That is past the
    // init delay of 0.1 s but short of the further 0.1 s the rewarded ad needs.
    Seconds(0.1f);
    EXPECT_TRUE(network.initialised());
    EXPECT_EQ(initEvents, 1);
    EXPECT_FALSE(network.isRewardedVideoAvailable());  // still loading
    Seconds(0.15f);
    EXPECT_TRUE(network.isRewardedVideoAvailable());
    network.init(kGoodKey);  // a second init changes nothing
    Seconds(0.5f);
    EXPECT_EQ(initEvents, 1);
}

TEST_F(SimulatedAdNetworkTest, AMissingOrMalformedKeyKeepsTheServiceOffAndIsLoggedWithoutTheKey) {
    // In order: empty, eight digits, ten digits, and nine characters of which the last is not
    // hexadecimal.
    for (const std::string key : {"", "12345678", "0123456789", "01234567g"}) {
        Runtime run;
        SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run, Quick());
        int ready = 0;
        network.OnQuandleAdsSdkInitializedEvent += [&] { ++ready; };
        problems.clear();
        network.init(key);
        for (int i = 0; i < 60; ++i) run.Frame(kFrame);
        EXPECT_FALSE(network.initialised()) << key;
        EXPECT_EQ(ready, 0) << key;
        ASSERT_EQ(problems.size(), 1u) << key;
        // An empty string is found in any text, so the check that the key is not quoted makes
        // sense for a non-empty key only.
        if (!key.empty()) {
            EXPECT_EQ(problems[0].find(key), std::string::npos) << problems[0];
        }
    }
}

TEST_F(SimulatedAdNetworkTest, TheDriverDecidesWhetherInitSucceeds) {
    SimulatedAdNetwork& forcedOn = Install();
    forcedOn.SetInitSucceeds(true);
    // The empty key would normally keep the service off, so coming up here shows that the driver's
    // setting outranks the key check.
    forcedOn.init("");
    Seconds(0.2f);
    EXPECT_TRUE(forcedOn.initialised());

    Runtime other;
    SimulatedAdNetwork& forcedOff = SimulatedAdNetwork::Install(other, Quick());
    forcedOff.SetInitSucceeds(false);
    forcedOff.init(kGoodKey);
    for (int i = 0; i < 30; ++i) other.Frame(kFrame);
    EXPECT_FALSE(forcedOff.initialised());
    // Told afterwards that init works, the service retries.
    forcedOff.SetInitSucceeds(true);
    // No second init call is made: the network must remember the earlier one and complete it once
    // the setting changes.
    for (int i = 0; i < 30; ++i) other.Frame(kFrame);
    EXPECT_TRUE(forcedOff.initialised());
}

TEST_F(SimulatedAdNetworkTest, RewardedOutcomeFollowsTheCloseTime) {
    struct Case {
        float closeAfter;
        RewardedAdOutcome expected;
    };
    // The middle cases lie on either side of the five-second ad length: 4.8 s is 288 frames, short
    // of the 300 needed, while 5.2 s is about 312. The 30 s case shows that waiting longer changes
    // nothing.
    for (const Case c : {Case{1.0f, RewardedAdOutcome::Skipped}, Case{4.8f, RewardedAdOutcome::Skipped},
                         Case{5.2f, RewardedAdOutcome::Finished}, Case{30.0f, RewardedAdOutcome::Finished}}) {
        outcomes.clear();
        Runtime run;
        SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run, Quick());
        network.rewardedAdResultCallback = [this](RewardedAdOutcome o) { outcomes.push_back(o); };
        network.init(kGoodKey);
        // Half a second of frames covers both the init delay and the load delay of 0.1 s each.
        for (int i = 0; i < 30; ++i) run.Frame(kFrame);
        ASSERT_TRUE(network.isRewardedVideoAvailable());
        network.showRewardedVideo();
        EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::Rewarded);
        EXPECT_FALSE(network.isRewardedVideoAvailable());
        for (int i = 0, n = static_cast<int>(c.closeAfter * 60); i < n; ++i) run.Frame(kFrame);
        EXPECT_TRUE(outcomes.empty()) << "the overlay stays until it is closed";
        network.CloseOverlay();
        // The repeated close finds no ad open and must not produce a second answer, which the
        // one-element comparison below would reveal.
        network.CloseOverlay();
        // These frames let the next ad load after the close and also give a stray late answer time
        // to show up.
        for (int i = 0; i < 30; ++i) run.Frame(kFrame);
        EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{c.expected}) << c.closeAfter;
        EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::None);
        EXPECT_TRUE(network.isRewardedVideoAvailable()) << "the next ad has loaded";
    }
}

TEST_F(SimulatedAdNetworkTest, NothingLoadedAnswersFailedAtOnce) {
    SimulatedAdSettings noFill = Quick();
    noFill.fillRate = 0;
    SimulatedAdNetwork& network = Ready(noFill);
    EXPECT_FALSE(network.isRewardedVideoAvailable());
    // The Failed answer comes inside this call, with no frame run in between.
    network.showRewardedVideo();
    EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{RewardedAdOutcome::Failed});
    EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::None);

    // A request while an ad is on screen gets its own Failed; the ad on screen keeps its answer.
    outcomes.clear();
    // Forcing availability overrides the zero fill rate, so the first request below opens an ad
    // and the second one meets it on screen.
    network.ForceAvailable(true);
    network.showRewardedVideo();
    network.showRewardedVideo();
    EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{RewardedAdOutcome::Failed});
    // No time has passed since the ad opened, so closing it counts as Skipped. That answer follows
    // the Failed of the second request.
    network.CloseOverlay();
    EXPECT_EQ(outcomes,
              (std::vector<RewardedAdOutcome>{RewardedAdOutcome::Failed, RewardedAdOutcome::Skipped}));
}

TEST_F(SimulatedAdNetworkTest, FillRateDrawsFromTheRunsRandomOnlyWhenItCanFail) {
    SimulatedAdNetwork& full = Ready();
    EXPECT_TRUE(full.isRewardedVideoAvailable());
    Random fresh;
    // Both generators start from their default seed, so equal first values mean that nothing has
    // drawn from the runtime's generator up to here.
    EXPECT_EQ(runtime.random().value(), fresh.value()) << "a certain fill leaves the game's draws alone";

    // Half the loads fill: over many load attempts both happen, reproducibly for a seed.
    auto availableFrames = [](uint32_t seed) {
        Runtime run(seed);
        SimulatedAdSettings half = Quick();
        half.fillRate = 0.5f;
        // Without a load delay the number of frames waited reflects failed fills rather than
        // loading time.
        half.rewardedLoadDelay = 0;
        SimulatedAdNetwork& n = SimulatedAdNetwork::Install(run, half);
        n.init(kGoodKey);
        std::vector<int> firstFill;
        for (int attempt = 0; attempt < 20; ++attempt) {
            int frames = 0;
            // The limit keeps the loop from running forever if no load ever fills. The last check
            // of this test makes sure that it was never reached.
            while (!n.isRewardedVideoAvailable() && frames < 1000) {
                run.Frame(kFrame);
                ++frames;
            }
            firstFill.push_back(frames);
            // Showing and closing uses up the loaded ad, so the next round has to wait for a new
            // fill.
            n.showRewardedVideo();
            n.CloseOverlay();
        }
        return firstFill;
    };
    const std::vector<int> a = availableFrames(7);
    EXPECT_EQ(a, availableFrames(7));
    // After the first (which waits for init), a wait of one frame is a load that filled at once.
    const auto filledAtOnce = std::count(a.begin() + 1, a.end(), 1);
    // Of the 20 waits the first is left out, so 19 count. At least one must be a single frame and
    // at least one must be longer.
    EXPECT_GT(filledAtOnce, 0);
    EXPECT_LT(filledAtOnce, static_cast<long>(a.size() - 1)) << "some loads went unfilled";
    EXPECT_EQ(std::count(a.begin(), a.end(), 1000), 0);
}

TEST_F(SimulatedAdNetworkTest, AScriptedOutcomeClosesTheAdOnTheNextFrame) {
    for (RewardedAdOutcome scripted :
         {RewardedAdOutcome::Finished, RewardedAdOutcome::Skipped, RewardedAdOutcome::Failed}) {
        outcomes.clear();
        Runtime run;
        SimulatedAdNetwork& network = SimulatedAdNetwork::Install(run, Quick());
        network.rewardedAdResultCallback = [this](RewardedAdOutcome o) { outcomes.push_back(o); };
        network.init(kGoodKey);
        // Without a script this setting would have the request answered Failed at once and no
        // overlay opened.
        network.ForceAvailable(false);  // the script decides, loaded or not
        network.ScriptNextOutcome(scripted);
        network.showRewardedVideo();
        EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::Rewarded);
        EXPECT_TRUE(outcomes.empty());
        run.Frame(kFrame);
        EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{scripted});
        EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::None);
        // Only the next ad was scripted.
        network.ForceAvailable(true);
        network.showRewardedVideo();
        // A script that was still in force would add a second outcome on the first of these
        // frames. An unscripted ad stays open unanswered, so the count remains one.
        for (int i = 0; i < 10; ++i) run.Frame(kFrame);
        EXPECT_EQ(outcomes.size(), 1u);
    }
}

TEST_F(SimulatedAdNetworkTest, InterstitialRaisesShownAsItAppearsAndClosesFromTwoSecondsOn) {
    SimulatedAdNetwork& network = Install();
    network.showInterstitial();  // not ready yet: nothing
    EXPECT_EQ(interstitialEvents, 0);
    network.init(kGoodKey);
    Seconds(0.3f);
    network.showInterstitial();
    EXPECT_EQ(interstitialEvents, 1);
    EXPECT_EQ(network.interstitialsShown(), 1);
    EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::Interstitial);
    network.showInterstitial();  // one at a time
    EXPECT_EQ(interstitialEvents, 1);
    // 1.9 s is 114 frames, short of the 120 in two seconds, so the close that follows is ignored
    // and the ad stays. The further 0.2 s brings the total to 126 frames, and closing then works.
    Seconds(1.9f);
    network.CloseOverlay();
    EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::Interstitial);
    Seconds(0.2f);
    network.CloseOverlay();
    EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::None);
    // An interstitial has no rewarded outcome, so closing it must leave the rewarded callback
    // uncalled.
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(SimulatedAdNetworkTest, BannerLoadsAfterItsDelayAndTellsTheMediationEventOnce) {
    SimulatedAdNetwork& network = Ready();
    // The second call comes while the first load is pending and must not lead to a second event.
    network.loadBanner();
    network.loadBanner();
    EXPECT_FALSE(network.bannerShown());
    EXPECT_EQ(bannerEvents, 0) << "raised later, so a subscription right after the call hears it";
    Seconds(0.2f);
    EXPECT_TRUE(network.bannerShown());
    EXPECT_EQ(bannerEvents, 1);
}

TEST_F(SimulatedAdNetworkTest, OverlayControlsAreTheGamesButtons) {
    SimulatedAdNetwork& network = Ready();
    network.showRewardedVideo();
    // The same handles are used after the rewarded ad closes and again for the interstitial, so
    // the buttons have to outlive a single showing.
    Ref<Button> close = network.closeButton();
    Ref<Button> watch = network.watchButton();
    ASSERT_TRUE(close);
    ASSERT_TRUE(watch);
    EXPECT_TRUE(close->gameObject().activeInHierarchy());
    // Pressing the watch button neither closes the ad nor answers the request.
    watch->onClick();
    EXPECT_EQ(network.overlay(), SimulatedAdNetwork::Overlay::Rewarded);
    close->onClick();
    EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{RewardedAdOutcome::Skipped});
    EXPECT_FALSE(close->gameObject().activeInHierarchy());

    network.showInterstitial();
    runtime.Frame(kFrame);
    // An interstitial's close button is disabled until its two-second delay has passed, whereas
    // the rewarded ad above could be closed at once.
    EXPECT_FALSE(close->interactable);
    Seconds(2.1f);
    EXPECT_TRUE(close->interactable);
}

TEST_F(SimulatedAdNetworkTest, TheOverlayTakesEveryTouchButItsOwnControls) {
    // A game button covering the whole screen under the ad.
    GameObject* hud = runtime.scene().CreateObject("Hud");
    hud->AddComponent<Canvas>();
    RectTransform* rect = RectTransform::Create(runtime.scene(), "GameButton", &hud->transform());
    rect->Stretch();
    rect->gameObject().AddComponent<Image>();
    int gameClicks = 0;
    rect->gameObject().AddComponent<Button>()->onClick += [&] { ++gameClicks; };

    SimulatedAdNetwork& network = Ready();
    EventSystem& events = EventSystem::Install(runtime);
    InputFeed& feed = Input::Install(runtime).feed();
    // Press and release fall in separate frames, so the event system processes each of them as its
    // own step of a click.
    auto tap = [&](Vector2 at) {
        feed.TouchDown(0, at);
        runtime.Frame(kFrame);
        feed.TouchUp(0, at);
        runtime.Frame(kFrame);
    };
    const Vector2 middle{540, 400};
    // A tap with no ad showing proves that the game button really receives touches. Otherwise the
    // unchanged count below would mean nothing.
    tap(middle);
    EXPECT_EQ(gameClicks, 1);

    network.showRewardedVideo();
    runtime.Frame(kFrame);
    // The other points lie close to the screen's edges, where an overlay that did not cover the
    // whole screen would let touches through.
    for (const Vector2 at : {middle, Vector2{5, 5}, Vector2{1075, 5}, Vector2{540, 1915}}) {
        EXPECT_NE(events.RaycastObject(at), &rect->gameObject());
        tap(at);
    }
    EXPECT_EQ(gameClicks, 1) << "nothing reached the game";
    EXPECT_TRUE(outcomes.empty());

    const std::optional<ControlState> close = ControlRegistry::Of(runtime).Find("ad.close");
    ASSERT_TRUE(close.has_value());
    EXPECT_TRUE(close->visible);
    EXPECT_TRUE(ControlRegistry::Of(runtime).Find("ad.watch")->visible);
    // The tap goes through the input feed at the position the registry reports, so it also checks
    // that the reported rectangle matches the button on screen.
    tap(close->screenRect.center());
    EXPECT_EQ(outcomes, std::vector<RewardedAdOutcome>{RewardedAdOutcome::Skipped});
    EXPECT_FALSE(ControlRegistry::Of(runtime).Find("ad.close")->visible);
    // Once the ad is closed the same point must reach the game button again, which raises the
    // count to two.
    tap(middle);
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(SimulatedAdNetworkTest, OverlaySurvivesASceneReload) {
    runtime.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Thing"); });
    runtime.LoadScene("Game");
    SimulatedAdNetwork& network = Ready();
    network.showRewardedVideo();
    // The reload happens while the ad is open, so its controls must not go away with the scene's
    // objects. The pending request must still get exactly one answer.
    runtime.LoadScene("Game");
    runtime.Frame(kFrame);
    ASSERT_TRUE(network.closeButton());
    network.closeButton()->onClick();
    EXPECT_EQ(outcomes.size(), 1u);
}

}  // namespace
}  // namespace bq
