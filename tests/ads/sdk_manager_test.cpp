/*
 * Tests the ad facade against the simulated network: its creation and tuning, the timed
 * interstitials, those after a sale or an unlock, rewarded requests, the banner and the debug
 * dump. Each test builds the scene at a chosen level, runs frames of a sixtieth of a second and
 * then reads the facade's fields, the network's counters and the recorded events. A rewarded
 * request runs as a routine on the facade, so its callback comes either at once, when it is
 * refused or skipped, or some frames later, when the ad has ended.
 */
#include "ads/sdk_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/ads_dump.h"
#include "ads/ads_test_scene.h"

namespace bq {
namespace {

using Result = SDKManager::RewardedResult::Result;

class SDKManagerTest : public AdsTestScene {
  protected:
    // Plays on for SECONDS, closing each interstitial as soon as it may be closed, as a player
    // would.
    void PlayClosingInterstitials(float seconds) {
        // Seconds become whole frames at 60 a second. The overlay is looked at after each frame,
        // because an interstitial that has just opened can't be closed yet and would otherwise
        // stay up.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            runtime.Frame(kFrame);
            if (network->overlay() == SimulatedAdNetwork::Overlay::Interstitial &&
                network->overlayClosable()) {
                network->CloseOverlay();
            }
        }
    }
    // Starts a rewarded request for PLACEMENT on the facade, recording what the callback gets.
    void Request(const std::string& placement) {
        // The callback also notes how many events had been sent by then, which shows what is
        // reported before the caller hears the result and what after. The count is only meaningful
        // if the test cleared the analytics first.
        sdk->StartRoutine(sdk->ShowRewardedAd(placement, [this](Result r) {
            results.push_back(r);
            eventsAtCallback = analytics->events().size();
        }));
    }

    // Answers of all requests in the order they arrive, which need not be the order of asking.
    // Tests with several cases clear it themselves.
    std::vector<Result> results;
    std::size_t eventsAtCallback = 0;
};

// Each remote value differs from the default checked in the next test, for example 30 seconds
// against 45 and level 4 against 3, so a key that was not read can't pass unnoticed.
TEST_F(SDKManagerTest, CreationRegistersOnceCapsTheFrameRateAndReadsTheRemoteTuning) {
    Build(
        2,
        R"({"ShowRewardedButtonsAfterLevel": 4, "interstialPerSecond": 30, "ShowIntersitialAfterNewItem": true,
                 "ShowIntersitialAfterTimeout": false, "ShowIntersitialAfterSell": true,
                 "ShowIntersitialsAfterLevel": 5, "ShowBannerAfterLevel": 6})");
    EXPECT_EQ(SDKManager::instance.Get(), sdk);
    EXPECT_TRUE(sdk->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(runtime.targetFrameRate, 60);
    EXPECT_EQ(sdk->ShowRewardedButtonsAfterLevel, 4);
    EXPECT_EQ(sdk->interstialPerSecond, 30.0f);
    EXPECT_EQ(sdk->interstitialAdTimer, 30.0f);
    EXPECT_TRUE(sdk->ShowIntersitialAfterNewItem);
    EXPECT_FALSE(sdk->ShowIntersitialAfterTimeout);
    EXPECT_TRUE(sdk->ShowIntersitialAfterSell);
    EXPECT_EQ(sdk->ShowIntersitialsAfterLevel, 5);
    EXPECT_EQ(sdk->ShowBannerAfterLevel, 6);
    EXPECT_TRUE(SocialSdk::Instance().IsInitialized());
    EXPECT_EQ(SocialSdk::Instance().activations(), 1);

    // A second facade, as a reloaded scene might bring, must remove its own object within a frame
    // and leave the registered instance alone.
    GameObject* copy = runtime.scene().CreateObject("SDKManager (2)");
    copy->AddComponent<SDKManager>();
    Frames(1);
    EXPECT_EQ(SDKManager::instance.Get(), sdk);
    EXPECT_EQ(runtime.scene().Find("SDKManager (2)"), nullptr);

    // The social SDK's hide-game callback stops and restarts the game's clock.
    SocialSdk::Instance().SetGameShown(false);
    EXPECT_EQ(runtime.time().timeScale, 0.0f);
    SocialSdk::Instance().SetGameShown(true);
    EXPECT_EQ(runtime.time().timeScale, 1.0f);
}

TEST_F(SDKManagerTest, DefaultTuningAndAFailingSocialSdk) {
    // Has to come before Build, because the facade initialises the social SDK when it is created.
    SocialSdk::Instance().SetInitSucceeds(false);
    Build();
    EXPECT_EQ(sdk->ShowRewardedButtonsAfterLevel, 3);
    EXPECT_EQ(sdk->interstitialAdTimer, 45.0f);
    EXPECT_FALSE(sdk->ShowIntersitialAfterNewItem);
    EXPECT_TRUE(sdk->ShowIntersitialAfterTimeout);
    EXPECT_FALSE(sdk->ShowIntersitialAfterSell);
    EXPECT_EQ(sdk->ShowIntersitialsAfterLevel, 2);
    EXPECT_EQ(sdk->ShowBannerAfterLevel, 2);
    EXPECT_EQ(SocialSdk::Instance().activations(), 0);
    EXPECT_EQ(LogCount("Failed to Initialize the social SDK"), 1);
}

TEST_F(SDKManagerTest, TimedInterstitialsComeEveryIntervalOfPlayFromLevelTwoOn) {
    Build(2);
    // The interval is 45 seconds, or 2700 frames. This stops at frame 2694, and the next 18 frames
    // cross the mark.
    PlayClosingInterstitials(44.9f);
    EXPECT_EQ(network->interstitialsShown(), 0);
    PlayClosingInterstitials(0.3f);
    EXPECT_EQ(network->interstitialsShown(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"interstitial_shown 2"});
    // Brings the total to 135.7 seconds, just past the ends of the second and third intervals near
    // 90 and 135.
    PlayClosingInterstitials(90.5f);
    EXPECT_EQ(network->interstitialsShown(), 3);
}

TEST_F(SDKManagerTest, NoTimedInterstitialBelowTheLevelGate) {
    Build(1);
    PlayClosingInterstitials(100.0f);
    EXPECT_EQ(network->interstitialsShown(), 0);
    // Below the gate the timer is not reset when it runs out. It stays at or below zero, so a
    // single frame at level 2 is enough to show the ad.
    EXPECT_LE(sdk->interstitialAdTimer, 0.0f) << "the timer ran out and waits for the level";
    SetLevel(2);
    Frames(1);
    EXPECT_EQ(network->interstitialsShown(), 1);
}

TEST_F(SDKManagerTest, PauseJobsFreezeTheTimerWhichResumesWhereItStopped) {
    Build(2);
    Seconds(10);
    const float frozenAt = sdk->interstitialAdTimer;
    EXPECT_NEAR(frozenAt, 35.0f, 0.05f);
    // The list may hold the same name twice, one entry for each screen that asked. The timer stays
    // frozen until the last entry is gone, so removing one of the two changes nothing.
    sdk->PauseInterstitialJobs = {"OfflineMuscleUI", "OfflineMuscleUI"};
    Seconds(60);
    EXPECT_EQ(sdk->interstitialAdTimer, frozenAt);
    std::erase(sdk->PauseInterstitialJobs, "ObjectSkipOffer");  // some other screen: nothing
    sdk->PauseInterstitialJobs.pop_back();                      // one of the two closes
    Seconds(60);
    EXPECT_EQ(sdk->interstitialAdTimer, frozenAt);
    EXPECT_EQ(network->interstitialsShown(), 0);
    sdk->PauseInterstitialJobs.clear();
    // About 35 seconds were left when the timer froze. 34.9 more must not be enough and 35.1 must
    // be, which shows that the pause neither reset the timer nor used it up.
    Seconds(34.9f);
    EXPECT_EQ(network->interstitialsShown(), 0);
    Seconds(0.2f);
    EXPECT_EQ(network->interstitialsShown(), 1);
}

TEST_F(SDKManagerTest, TheTimerCountsGameTimeSoAStoppedClockHoldsIt) {
    Build(2);
    Seconds(5);
    const float before = sdk->interstitialAdTimer;
    // Frames still run, but each one adds no game time, so the timer must keep exactly the same
    // value.
    runtime.time().timeScale = 0;
    Seconds(60);
    EXPECT_EQ(sdk->interstitialAdTimer, before);
}

// Level 0 and the pause entry would each hold back the timed rule, so an interstitial seen here
// comes from the sale or the unlock. It needs both its own switch and a timer that has run out: a
// sale with afterSell shows an ad at 0 but not at 3 seconds, and a sale with only afterNewItem set
// shows none.
TEST_F(SDKManagerTest, AfterSaleAndAfterUnlockRulesIgnoreTheLevelGateAndThePauseList) {
    struct Case {
        bool afterSell;
        bool afterNewItem;
        bool sale;  // else an unlock
        float timer;
        bool expected;
    };
    const Case cases[] = {
        {true, false, true, 0.0f, true},   {true, false, true, 3.0f, false},  // the timer has not run out
        {false, true, true, 0.0f, false},  {false, true, false, -0.01f, true},
        {false, true, false, 3.0f, false}, {true, false, false, 0.0f, false},
    };
    Build(0);  // below every level gate
    UntilReady();
    sdk->PauseInterstitialJobs = {"VersusMatch"};
    for (const Case& c : cases) {
        sdk->ShowIntersitialAfterSell = c.afterSell;
        sdk->ShowIntersitialAfterNewItem = c.afterNewItem;
        // Set directly for each case. No frame runs between this and the action, so the rule sees
        // exactly this value.
        sdk->interstitialAdTimer = c.timer;
        const int before = network->interstitialsShown();
        if (c.sale) {
            game->SellButtonAction();
        } else {
            game->NewItemUnlockedAction(weight->items[3]);
        }
        const bool shown = network->interstitialsShown() > before;
        EXPECT_EQ(shown, c.expected) << c.afterSell << c.afterNewItem << " sale " << c.sale << " timer "
                                     << c.timer;
        if (!shown) continue;
        EXPECT_EQ(sdk->interstitialAdTimer, 45.0f);
        // Gives the overlay time to become closable, so that the next case starts with no ad on
        // screen.
        Seconds(2.1f);
        network->CloseOverlay();
    }
}

// With ads off nothing is shown and the timer is not reset, so the rule fires again on every
// frame: ten frames, ten log lines.
TEST_F(SDKManagerTest, WithAdsDisabledTheTimedRuleLogsEveryFrameAndShowsNothing) {
    Build(2);
    UntilReady();
    sdk->isAdsEnabled = false;
    sdk->interstitialAdTimer = 0;
    logLines.clear();
    Frames(10);
    EXPECT_EQ(LogCount("ShowInterstitialAd"), 10);
    EXPECT_EQ(network->interstitialsShown(), 0);
    EXPECT_LE(sdk->interstitialAdTimer, 0.0f);
}

TEST_F(SDKManagerTest, BeforeTheServiceIsReadyNothingIsRequested) {
    // With this key the service never reports ready, even after a minute at a level above the
    // interstitial and banner gates.
    Build(3, "", "not-a-key");
    Seconds(60);
    EXPECT_FALSE(sdk->isQuandleSDKInit);
    EXPECT_EQ(network->interstitialsShown(), 0);
    EXPECT_FALSE(network->bannerShown());

    sdk->PauseInterstitialJobs = {"RateScreen"};
    Request("OfflineMuscleUI");
    EXPECT_EQ(results, std::vector<Result>{Result::Failed}) << "answered at once";
    // The refused request leaves the other screen's entry in place and adds none of its own.
    EXPECT_EQ(sdk->PauseInterstitialJobs, std::vector<std::string>{"RateScreen"});
    EXPECT_EQ(network->rewardedShown(), 0);
    Frames(5);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SDKManagerTest, TheDebugPassSucceedsAtOnceWithoutAnAdOrAnalytics) {
    Build(2);
    UntilReady();
    // Brings the timer down to about 35, so that the 45 checked below proves the pass resets it
    // just as a real ad does.
    Seconds(10);
    sdk->skipRewarded = true;
    Request("Earning");
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(sdk->interstitialAdTimer, 45.0f);
    EXPECT_TRUE(sdk->PauseInterstitialJobs.empty());
    EXPECT_EQ(network->rewardedShown(), 0);
    Frames(5);
    EXPECT_TRUE(Events().empty());
}

// The event named after the placement is sent only after the callback has returned. For a finished
// ad the callback therefore sees two events, the click and the total success, out of three; for a
// skipped or failed one it sees the click alone.
TEST_F(SDKManagerTest, OutcomesMapToResultsAndReportInOrder) {
    struct Case {
        RewardedAdOutcome outcome;
        Result expected;
        std::vector<std::string> events;
        std::size_t sentBeforeCallback;
    };
    const Case cases[] = {
        {RewardedAdOutcome::Skipped, Result::Skipped, {"rw_TotalClick 2", "rw_OfflineMuscleUI_Skipped 2"}, 1},
        {RewardedAdOutcome::Failed, Result::Failed, {"rw_TotalClick 2", "rw_OfflineMuscleUI_Failed 2"}, 1},
        {RewardedAdOutcome::Finished,
         Result::Success,
         {"rw_TotalClick 2", "rw_TotalSuccess 2", "rw_OfflineMuscleUI_Success 2"},
         2},
    };
    Build(2);
    UntilReady();
    for (const Case& c : cases) {
        results.clear();
        analytics->Clear();
        // Lets the next ad load and moves the timer well below 45, so that the reset checked at
        // the end can be told from a timer that never moved.
        Seconds(3);
        network->ScriptNextOutcome(c.outcome);
        Request("OfflineMuscleUI");
        // The pause entry is there as soon as the request starts, before any frame, and must be
        // gone once the outcome has been handled.
        EXPECT_EQ(sdk->PauseInterstitialJobs, std::vector<std::string>{"RewardedAds"});
        EXPECT_TRUE(results.empty());
        Frames(2);
        EXPECT_EQ(results, std::vector<Result>{c.expected});
        EXPECT_EQ(eventsAtCallback, c.sentBeforeCallback);
        EXPECT_EQ(Events(), c.events);
        EXPECT_TRUE(sdk->PauseInterstitialJobs.empty());
        EXPECT_EQ(sdk->_rewardedResult, nullptr);
        // The tolerance covers the frame or two that the timer may already have counted since its
        // reset.
        EXPECT_NEAR(sdk->interstitialAdTimer, 45.0f, 0.05f) << "reset when the outcome came";
    }
}

TEST_F(SDKManagerTest, TheCallbackRunsExactlyOnceWhenThePlayerClosesTheOverlay) {
    Build(2);
    UntilReady();
    Frames(1);
    sdk->PauseInterstitialJobs = {"VersusMatch"};
    Request("VersusWinMuscleMultiply");
    EXPECT_TRUE(sdk->IsRewardedAvaible);
    Seconds(2);
    EXPECT_FALSE(sdk->IsRewardedAvaible) << "the ad on screen is used up";
    EXPECT_EQ(sdk->PauseInterstitialJobs, (std::vector<std::string>{"VersusMatch", "RewardedAds"}));
    // The ad has now been up for 5.5 seconds, and still no result may come before the player
    // closes it.
    Seconds(3.5f);
    EXPECT_TRUE(results.empty());
    network->CloseOverlay();
    // A second close must not bring a second callback. Afterwards only the facade's own pause
    // entry is gone; the versus screen's entry stays.
    network->CloseOverlay();
    Frames(30);
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(sdk->PauseInterstitialJobs, std::vector<std::string>{"VersusMatch"});
    EXPECT_EQ(Events(), (std::vector<std::string>{"rw_TotalClick 2", "rw_TotalSuccess 2",
                                                  "rw_VersusWinMuscleMultiply_Success 2"}));
}

// Two screens can ask for an advertisement close together (the offline window and a powerup
// offer after a return); each request must end with its own outcome, and none may be left
// waiting with the pause entry and its screen's buttons held for ever.
TEST_F(SDKManagerTest, ASecondRequestWhileOneIsUnderWayIsRefusedAndTheFirstKeepsItsOutcome) {
    struct Case {
        const char* when;
        bool closeFirst;  // the player has just closed the first ad, its routine not yet resumed
    };
    const Case cases[] = {{"while the first ad is on screen", false},
                          {"in the frame the first ad was closed", true}};
    Build(2);
    for (const Case& c : cases) {
        UntilReady();
        Seconds(3);  // the next ad loaded
        results.clear();
        analytics->Clear();
        Request("OfflineMuscleUI");
        Seconds(5.5f);
        ASSERT_EQ(network->overlay(), SimulatedAdNetwork::Overlay::Rewarded) << c.when;
        // No frame runs between this close and the second request, so the first routine has not
        // yet picked up its outcome and still counts as under way.
        if (c.closeFirst) network->CloseOverlay();
        const int shownBefore = network->rewardedShown();
        Request("AutoTap_OfferPopup");
        // Both requests write to the same list. The refusal arrives first, although it belongs to
        // the second request; the first one's success follows after its ad is closed.
        EXPECT_EQ(results, std::vector<Result>{Result::Failed})
            << c.when << ": the second is answered at once";
        EXPECT_EQ(network->rewardedShown(), shownBefore) << c.when << ": no second ad is asked for";
        if (!c.closeFirst) network->CloseOverlay();
        Frames(30);
        EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Success})) << c.when;
        EXPECT_TRUE(sdk->PauseInterstitialJobs.empty()) << c.when;
        // Only the first request is reported. The refused one sends neither a click nor a failure.
        EXPECT_EQ(Events(), (std::vector<std::string>{"rw_TotalClick 2", "rw_TotalSuccess 2",
                                                      "rw_OfflineMuscleUI_Success 2"}))
            << c.when;

        // Once the first has ended, the next request gets an ad of its own.
        Seconds(3);
        Request("AutoTap_OfferPopup");
        Seconds(5.5f);
        network->CloseOverlay();
        Frames(2);
        EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Success, Result::Success})) << c.when;
        EXPECT_TRUE(sdk->PauseInterstitialJobs.empty()) << c.when;
    }
}

// An outcome nobody asked for (a late answer of the service) is no answer to the next request.
TEST_F(SDKManagerTest, AStrayOutcomeIsNotTakenForTheNextRequest) {
    Build(2);
    UntilReady();
    Seconds(3);
    // Called with no request open, so the outcome is stored with nobody to collect it. If the next
    // request took it, a Failed result would appear within the two frames below.
    sdk->RewardedAdResultCallback(RewardedAdOutcome::Failed);
    Request("Earning");
    Frames(2);
    EXPECT_TRUE(results.empty()) << "the ad on screen has not ended";
    Seconds(5.5f);
    network->CloseOverlay();
    Frames(2);
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
}

// A value that matches no known outcome leaves the stored result null, so a waiting request would
// not be ended by it. A known value fills the slot even when nobody asked.
TEST_F(SDKManagerTest, UnknownOutcomeValuesStoreNothing) {
    Build(2);
    sdk->RewardedAdResultCallback(static_cast<RewardedAdOutcome>(7));
    EXPECT_EQ(sdk->_rewardedResult, nullptr);
    sdk->RewardedAdResultCallback(RewardedAdOutcome::Finished);
    ASSERT_NE(sdk->_rewardedResult, nullptr);
    EXPECT_EQ(sdk->_rewardedResult->result, Result::Success);
}

TEST_F(SDKManagerTest, TheBannerWaitsForItsLevelAndThenShowsTheBackdrop) {
    Build(1);
    Seconds(20);
    EXPECT_FALSE(network->bannerShown());
    EXPECT_FALSE(bannerBackdrop->activeSelf());
    SetLevel(2);
    // One frame for the facade to notice the new level, then 0.1 seconds to cover the banner's
    // load delay of 0.05.
    Frames(1);
    Seconds(0.1f);
    EXPECT_TRUE(network->bannerShown());
    EXPECT_TRUE(bannerBackdrop->activeSelf());
}

TEST_F(SDKManagerTest, TheFacadeSurvivesASceneReload) {
    // The new scene creates no facade of its own, so the instance found after the load can only be
    // the one carried over, and it must still be able to serve a request.
    runtime.RegisterScene("Game", [](Scene& scene) { scene.CreateObject("Scenery"); });
    Build(2);
    UntilReady();
    runtime.LoadScene("Game");
    Frames(1);
    EXPECT_EQ(SDKManager::instance.Get(), sdk);
    network->ScriptNextOutcome(RewardedAdOutcome::Finished);
    Request("OfflineMuscleUI");
    Frames(2);
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
}

TEST_F(SDKManagerTest, DumpReportsTheFacadeAndTheNetwork) {
    Build(2);
    UntilReady();
    Frames(1);
    const nlohmann::ordered_json dump = AdsDump(runtime);
    // The timer's value depends on how many frames have run, so its text is taken from the dump
    // itself. Everything else is compared literally, including the order of the keys.
    EXPECT_EQ(dump.dump(), R"({"initialised":true,"rewardedAvailable":true,"interstitialTimer":)" +
                               dump["interstitialTimer"].dump() +
                               R"(,"interstitialsShown":0,"bannerShown":true})");
    // 44.5 has an exact binary form, so its printed text can be compared directly.
    sdk->interstitialAdTimer = 44.5f;
    EXPECT_EQ(AdsDump(runtime)["interstitialTimer"].dump(), "44.5");
}

}  // namespace
}  // namespace bq
