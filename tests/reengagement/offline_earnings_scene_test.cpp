// The offline earnings end to end on the real scene: leaving records the departure, the
// return offers the reward in the window, Collect and the tripling advertisement grant it.

#include <gtest/gtest.h>

#include "ads/sdk_manager.h"
#include "platform/json/json_record.h"
#include "platform/ui/text.h"
#include "reengagement/view/offline_muscle_ui.h"
#include "scene/game_scene_fixture.h"

namespace bq {
namespace {

class OfflineEarningsTest : public testing::GameSceneTest {
  protected:
    // A departure `secondsAgo` before now with the worked example's numbers: 10 a lift, one
    // idle lift every 3 s, 60 minutes of Offline Income.
    void StoreDeparture(double secondsAgo, int offsetMinutes = 60) {
        OfflineEarn record;
        record.closeTime = runtime().wallClock().Now().AddSeconds(-secondsAgo).ToOffset(offsetMinutes);
        record.closeObjectMuscule = 10;
        record.closeIdleLiftTimer = 3;
        record.maxMinute = 60;
        store().SetString("OfflineEarn", ToJson(record));
    }
    void ComeBack() {
        runtime().Focus(true);
        Frames(1);
    }
    OfflineMuscleUI& window() { return *ui().offlineMuscleUI; }
    int PauseJobs(const char* name) {
        const auto& jobs = SDKManager::instance->PauseInterstitialJobs;
        return static_cast<int>(std::count(jobs.begin(), jobs.end(), name));
    }
    void Ad(std::vector<std::string> args) {
        std::string error;
        if (!driver->Run(DriverCommand{0, "ad", std::move(args)}, error)) ADD_FAILURE() << error;
    }
};

TEST_F(OfflineEarningsTest, TwoHoursAwayOfferTheCappedHourAndCollectAddsIt) {
    StartPlaying();
    const int before = player().Muscle();
    StoreDeparture(7200);
    ComeBack();
    ASSERT_TRUE(window().shown());
    EXPECT_FALSE(store().HasKey("OfflineEarn"));
    EXPECT_EQ(window().muscleText->text, "12k MUSCLE");
    EXPECT_EQ(window().multipliedMuscleText->text, "36k");
    EXPECT_EQ(PauseJobs("OfflineMuscleUI"), 1);

    ASSERT_TRUE(Press("offline.collect"));
    EXPECT_EQ(player().Muscle(), before + 12000);
    EXPECT_EQ(store().GetInt("Muscle"), before + 12000);
    EXPECT_FALSE(Shown("offline.collect"));
    EXPECT_FALSE(Shown("offline.triple"));
    Seconds(0.6f);  // the punch ends
    EXPECT_FALSE(window().shown());
    EXPECT_EQ(PauseJobs("OfflineMuscleUI"), 0);
    EXPECT_EQ(haptics->Take().back(), "success");
}

TEST_F(OfflineEarningsTest, ShortAbsencesAndClocksSetBackOfferNothingAndConsumeTheRecord) {
    StartPlaying();
    for (double away : {39.0, -3600.0}) {
        StoreDeparture(away);
        ComeBack();
        EXPECT_FALSE(window().shown()) << away;
        EXPECT_FALSE(store().HasKey("OfflineEarn")) << away;
    }
    // Thirty minutes, left in another time zone: measured between instants.
    StoreDeparture(1800, -300);
    ComeBack();
    EXPECT_TRUE(window().shown());
    EXPECT_EQ(window().claim(), 6000);
}

TEST_F(OfflineEarningsTest, TheRemoteCapHoldsAndTheTripleIsThreeTimesIt) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"MaxOfflineMuscle": 5000})"));
    StartPlaying();
    StoreDeparture(7200);
    ComeBack();
    EXPECT_EQ(window().claim(), 5000);
    EXPECT_EQ(window().multiplied(), 15000);
    EXPECT_EQ(window().muscleText->text, "5k MUSCLE");
}

// A second return while the window is open (a pause in between) opens nothing twice: one
// pause job, and the buttons stay as the advertisement left them.
TEST_F(OfflineEarningsTest, TheWindowOpensOnceWhateverTheFocusDoes) {
    StartPlaying();
    StoreDeparture(7200);
    ComeBack();
    ComeBack();  // the record is consumed: nothing more to offer
    StoreDeparture(3600);
    runtime().Pause(true);
    runtime().Pause(false);
    ComeBack();
    EXPECT_TRUE(window().shown());
    EXPECT_EQ(PauseJobs("OfflineMuscleUI"), 1);
    EXPECT_EQ(window().claim(), 12000);
}

TEST_F(OfflineEarningsTest, TheAdvertisementTriplesAndAFailureKeepsTheWindowUsable) {
    Start();
    Ad({"init", "on"});
    Type("creator.name", "Ann");
    ASSERT_TRUE(Press("creator.accept"));
    Ad({"available", "on"});
    Seconds(2);  // the simulated network starts
    const int before = player().Muscle();
    StoreDeparture(7200);
    ComeBack();
    Ad({"next", "skipped"});
    ASSERT_TRUE(Press("offline.triple"));
    EXPECT_FALSE(Enabled("offline.collect")) << "both buttons wait for the outcome";
    Seconds(0.5f);
    EXPECT_TRUE(window().shown());
    EXPECT_TRUE(Enabled("offline.collect"));
    EXPECT_EQ(player().Muscle(), before);

    Seconds(1);
    Ad({"next", "success"});
    const int beforeSuccess = player().Muscle();  // idle lifts go on meanwhile
    ASSERT_TRUE(Press("offline.triple"));
    Seconds(0.1f);
    EXPECT_EQ(player().Muscle(), beforeSuccess + 36000);
    EXPECT_EQ(window().muscleText->text, "36k MUSCLE");
    Seconds(0.6f);
    EXPECT_FALSE(window().shown());
    EXPECT_EQ(PauseJobs("OfflineMuscleUI"), 0);
}

// Leaving with a loaded character stores the record the return reads.
TEST_F(OfflineEarningsTest, PauseAndQuitRecordTheDepartureLosingFocusDoesNot) {
    StartPlaying();
    runtime().Focus(false);
    EXPECT_FALSE(store().HasKey("OfflineEarn"));
    runtime().Pause(true);
    ASSERT_TRUE(store().HasKey("OfflineEarn"));
    auto record = FromJson<OfflineEarn>(store().GetString("OfflineEarn"));
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->closeTime, runtime().wallClock().Now());
    EXPECT_EQ(record->closeObjectMuscule, 1);
    EXPECT_EQ(record->closeIdleLiftTimer, 3.0f);
    EXPECT_EQ(record->maxMinute, 30.0f);
    runtime().Pause(false);
    store().DeleteKey("OfflineEarn");
    runtime().Quit();
    EXPECT_TRUE(store().HasKey("OfflineEarn"));
}

TEST_F(OfflineEarningsTest, ANewPlayerLeavesNoRecord) {
    Start();
    ASSERT_FALSE(game().CharacterLoaded);
    runtime().Pause(true);
    EXPECT_FALSE(store().HasKey("OfflineEarn"));
}

// The versus mode holds "VersusMatch" in the pause list while it is open: muscle granted then
// would land in the battle, so the window waits for the mode to close.
TEST_F(OfflineEarningsTest, TheWindowWaitsWhileTheVersusModeIsOpen) {
    StartPlaying();
    StoreDeparture(1800);
    SDKManager::instance->PauseInterstitialJobs.emplace_back("VersusMatch");
    ComeBack();
    Seconds(5);
    EXPECT_FALSE(window().shown());
    SDKManager::instance->RemoveOnePauseJob("VersusMatch");
    Frames(2);
    EXPECT_TRUE(window().shown());
    EXPECT_EQ(window().claim(), 6000) << "the battle's minutes earn nothing";
}

}  // namespace
}  // namespace bq
