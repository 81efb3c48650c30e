/*
 * Plays the versus mode in the running game scene through its buttons, taps and driver lines, then
 * reads the mode, the player, the store and the dump. The fixture's helpers follow the mode's
 * path: Searching, Card, Ready, Battle, then Won or Lost, from where a rematch leads back to Card.
 * Each helper expects the state the one before it left, so their order matters. While the mode is
 * open the player's own muscle is banked in s_Muscle and the player's counter serves the battle;
 * tests compare the two around closing. The battle history is checked both in memory and as saved
 * in the store.
 */
#include "versus/versus_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/sdk_manager.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/animation/animator.h"
#include "platform/headless/driver_command.h"
#include "platform/json/json_record.h"
#include "platform/runtime/transform.h"
#include "platform/services/remote_config.h"
#include "platform/text/number_culture.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text.h"
#include "powerups/double_hand_powerup.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"
#include "scene/game_scene_fixture.h"
#include "util/kilo_formatter.h"
#include "versus/lift_battle_player_info.h"

namespace bq {
namespace {

using Difficulty = VersusMatchEnemyStat::Difficulty;
using State = VersusMatch::State;

// The versus mode in the real scene, played through its controls. The player holds the sixth
// weight (the battle opens at level 5), so an Easy opponent holds the fifth.
class VersusMatchTest : public testing::GameSceneTest {
  protected:
    // The rating prompt, due long before the battle's level, is kept away, and the powerup
    // offers that the levels bring are declined (the rotation stays off); REMOTE adds settings.
    void StartAtBattleLevel(SessionOptions options = {}, std::string_view remote = "") {
        // REMOTE is pasted in as raw JSON members, so it must be written as "Key": value without
        // braces. The comma is added only when there is something to follow it.
        const std::string settings = "{\"ReviewLevel\": 1000, \"OfferSpawnCycleDelay\": -1" +
                                     std::string(remote.empty() ? "" : ", ") + std::string(remote) + "}";
        // Loaded before the session starts, so the game comes up with these settings already in
        // place.
        ASSERT_TRUE(RemoteConfig::LoadFromText(settings));
        StartPlaying(options);
        ReachLevel(5);
        DeclineOffers();
        Frames(1);
    }
    VersusMatch& versus() { return *game().VersusMatch; }
    // A driver line, as a script would say it.
    void Drive(const std::string& line) {
        DriverParseResult parsed = ParseDriverLine(line, 0);
        // A failed ASSERT in a helper returns from that helper only; the calling test goes on, so
        // later failures may just be consequences of the first one.
        ASSERT_TRUE(parsed.command) << parsed.error;
        std::string error;
        EXPECT_TRUE(driver->Run(*parsed.command, error)) << line << ": " << error;
    }
    // Opens the mode from the HUD and waits out the search.
    void OpenAndFind() {
        ASSERT_TRUE(Press("battle"));
        ASSERT_EQ(versus().state(), State::Searching);
        // Just past three seconds, the longest a search may take.
        Seconds(3.1f);
        ASSERT_EQ(versus().state(), State::Card);
    }
    // Fights and taps once to start the clock.
    void FightAndStart() {
        ASSERT_TRUE(Press("versus.fight"));
        ASSERT_EQ(versus().state(), State::Ready);
        driver->Tap(driver->screenCentre());
        ASSERT_EQ(versus().state(), State::Battle);
    }
    // Runs the clock out and ends the battle with these counters.
    void EndWith(std::int32_t mine, std::int32_t theirs) {
        while (versus().timer > 0) Frames(1);
        // Set only once the clock has run out, since lifts made during the battle would change the
        // counters. The state is still Battle at this point, and the next frame decides the result
        // from these exact numbers.
        player().SetMuscle(mine);
        versus().Opponent()->SetMuscle(theirs);
        Frames(1);
        ASSERT_NE(versus().state(), State::Battle);
    }
    std::string Gaining() { return versus().GainingTexts.front()->text; }
    PastEnemtStats SavedHistory() {
        // A missing or unreadable save reads as an empty history. Reading the store rather than
        // the mode's own list proves that the result was really saved.
        return FromJson<PastEnemtStats>(store().GetString("VersusMatchStats")).value_or({});
    }
    // The powerup manager with one introduced powerup (a second hand for 30 s) that has a free
    // use, so the rematch button grants it without an ad. Made here when the scene has none.
    std::shared_ptr<PowerupClass> FreeRematchPowerup() {
        if (!PowerupManager::instance) {
            runtime().scene().CreateObject("PowerupManager")->AddComponent<PowerupManager>();
        }
        PowerupManager& manager = *PowerupManager::instance;
        if (manager.Powerups.empty()) {
            auto entry = std::make_shared<PowerupClass>();
            entry->powerupName = "DoubleHand";
            entry->timer = 30;
            entry->powerup = [](Scene& scene, Transform* parent) {
                GameObject* object = scene.CreateObject("DoubleHand", parent);
                object->AddComponent<DoubleHandPowerup>();
                object->SetActive(false);
                return object;
            };
            manager.Powerups.push_back(entry);
        }
        // Clears the mark on every entry before setting the first, so exactly one powerup counts
        // as introduced, whatever the scene brought along.
        for (const auto& entry : manager.Powerups) entry->popupShowed = false;
        manager.Powerups.front()->popupShowed = true;
        manager.Powerups.front()->freeUsedAmount = 1;
        Frames(1);
        return manager.Powerups.front();
    }
    // Loses a battle and takes the rematch; returns the powerup it started.
    Ref<Powerup> LoseAndRematch() {
        // Needs the mode at Card and leaves it at Card again, so calls can follow each other
        // directly.
        FightAndStart();
        EndWith(1, 50);
        // EXPECT, because a fatal assertion compiles only in functions returning void. A failure
        // here therefore does not stop the helper, and the returned reference may be empty.
        EXPECT_EQ(versus().state(), State::Lost);
        Frames(1);
        EXPECT_TRUE(Press("versus.rematch"));
        EXPECT_EQ(versus().state(), State::Card);
        return versus().RematchPowerup->ActivePowerup();
    }
    int PauseJobs() {
        const auto& jobs = SDKManager::instance->PauseInterstitialJobs;
        // Counts entries instead of asking whether one is there, so a job added twice by a rematch
        // would show as 2.
        return static_cast<int>(std::count(jobs.begin(), jobs.end(), "VersusMatch"));
    }
};

TEST_F(VersusMatchTest, FirstOpeningSearchesThenBringsAnEasyOpponentWithTheNextLighterWeight) {
    StartAtBattleLevel();
    // Far from the 1 that a battle starts with, so the bank and the battle counter cannot be
    // mistaken for each other.
    player().SetMuscle(500);
    ASSERT_TRUE(Press("battle"));
    EXPECT_TRUE(versus().gameObject().activeSelf());
    EXPECT_TRUE(versus().MatchingSilhouette->gameObject().activeSelf());
    EXPECT_FALSE(Enabled("versus.fight"));
    EXPECT_EQ(versus().s_Muscle, 500);
    EXPECT_EQ(player().Muscle(), 1);
    EXPECT_TRUE(game().blockClicks);
    EXPECT_EQ(PauseJobs(), 1);
    EXPECT_EQ(Dump()["versus"]["opponent"], nullptr);

    Seconds(0.9f);  // never sooner than a second
    EXPECT_EQ(versus().state(), State::Searching);
    // Together with the 0.9 s above this makes 3.1 s, just beyond the upper bound.
    Seconds(2.2f);  // never later than three
    EXPECT_EQ(versus().state(), State::Card);
    EXPECT_FALSE(versus().MatchingSilhouette->gameObject().activeSelf());
    EXPECT_TRUE(Enabled("versus.fight"));
    const auto dump = Dump()["versus"];
    EXPECT_EQ(dump["difficulty"], "Easy");
    // At level 5 the player holds index 5, the sixth weight; Easy is one lighter, index 4.
    EXPECT_EQ(dump["opponent"]["holding"], weights().items[4]->Id);
    EXPECT_EQ(dump["opponent"]["muscle"], 1);
    // The record is made as soon as the opponent is found, before any fight.
    ASSERT_EQ(versus().PastEnemyStats.size(), 1u);
    EXPECT_EQ(versus().PastEnemyStats[0].HoldingObject, weights().items[4]->name);
    // The card in the difficulty's colours: an Easy opponent is the player's advantage.
    const LiftBattlePlayerInfo& card = *versus().PlayerInfo;
    EXPECT_EQ(card.PlayerMuscleText->color, versus().AdvantageColor);
    EXPECT_EQ(card.EnemyClickSpeedText->color, versus().DisadvantageColor);
    // The card shows the gain of the weight the player holds, index 5, as a plain number.
    EXPECT_EQ(card.PlayerMuscleText->text,
              std::to_string(static_cast<LiftObjectData&>(*weights().items[5]).MuscleGain));
}

TEST_F(VersusMatchTest, ClosingBeforeTheFightKeepsTheOpponentForTheNextOpeningWithoutANewRecord) {
    StartAtBattleLevel();
    player().SetMuscle(70);
    OpenAndFind();
    // The pointer is kept so that the reopened mode must show the very same character, not a new
    // one with the same name.
    CharacterController* opponent = versus().Opponent();
    const std::string name = Dump()["versus"]["opponent"]["name"];
    ASSERT_TRUE(Press("versus.close"));
    EXPECT_FALSE(versus().isOpen());
    EXPECT_FALSE(versus().gameObject().activeSelf());
    EXPECT_EQ(player().Muscle(), 70);
    EXPECT_FALSE(game().blockClicks);
    EXPECT_EQ(PauseJobs(), 0);
    EXPECT_TRUE(Shown("sell"));
    // Some frames pass with the mode closed, so that an opponent removed with a delay would be
    // missed below.
    Frames(5);

    ASSERT_TRUE(Press("battle"));
    EXPECT_EQ(versus().state(), State::Card);  // no search
    EXPECT_FALSE(versus().MatchingSilhouette->gameObject().activeSelf());
    EXPECT_EQ(versus().Opponent(), opponent);
    EXPECT_EQ(Dump()["versus"]["opponent"]["name"], name);
    EXPECT_EQ(opponent->transform().localPosition(), Vector3::zero());
    // Still one: showing the kept opponent again adds no second record.
    EXPECT_EQ(versus().PastEnemyStats.size(), 1u);
}

TEST_F(VersusMatchTest, ClosingDuringTheSearchLeavesNothingBehind) {
    StartAtBattleLevel();
    ASSERT_TRUE(Press("battle"));
    Seconds(0.5f);
    ASSERT_TRUE(Press("versus.close"));
    // Longer than the longest search, so a search that outlived the close would have brought its
    // opponent by now.
    Seconds(4);
    EXPECT_EQ(versus().Opponent(), nullptr);
    EXPECT_TRUE(versus().SpawnPointEnemy->children().empty());
    EXPECT_TRUE(versus().PastEnemyStats.empty());
    EXPECT_FALSE(game().blockClicks);
}

// The length in assets/versus.json is the one a designer sees: a remote value overrides it,
// and a missing or unusable one leaves it standing.
struct BattleLengthCase {
    // The member text pasted into the remote settings; empty for no remote value.
    const char* remote;
    float seconds;
};
class BattleLengthTest : public VersusMatchTest, public ::testing::WithParamInterface<BattleLengthCase> {};

TEST_P(BattleLengthTest, TheBattleLastsTheRemoteLengthElseTheDesignedOne) {
    StartAtBattleLevel({}, GetParam().remote);
    // Set before the mode opens, and different from the 45 seconds the clock shows in the other
    // tests, so the expected 30 can only come from this field.
    versus().defaultBattleLength = 30;
    OpenAndFind();
    ASSERT_TRUE(Press("versus.fight"));
    // Compared exactly: the clock waits for the first tap, so no frame has taken anything off it
    // yet.
    EXPECT_EQ(versus().timer, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(RemoteOrDesigned, BattleLengthTest,
                         ::testing::Values(BattleLengthCase{"", 30},
                                           BattleLengthCase{"\"VersusMatchTime\": 12", 12},
                                           BattleLengthCase{"\"VersusMatchTime\": 0", 30},
                                           BattleLengthCase{"\"VersusMatchTime\": \"long\"", 30}));

TEST_F(VersusMatchTest, CountersStayAtOneUntilTheFirstTapThenTheClockCountsWholeSeconds) {
    StartAtBattleLevel();
    OpenAndFind();
    ASSERT_TRUE(Press("versus.fight"));
    EXPECT_EQ(versus().timerText->text, "45");
    // A long wait in Ready, to show that neither the clock nor the two counters move without a
    // tap.
    Seconds(5);
    EXPECT_EQ(versus().state(), State::Ready);
    EXPECT_EQ(versus().timer, 45.0f);
    EXPECT_EQ(player().Muscle(), 1);
    EXPECT_EQ(versus().Opponent()->Muscle(), 1);
    EXPECT_FALSE(game().blockClicks);

    // The starting tap is also the first lift, and the clock runs from its frame.
    driver->Tap(driver->screenCentre());
    EXPECT_EQ(versus().state(), State::Battle);
    // The text drops the fraction: after the tap's frame slightly less than 45 seconds remain,
    // which reads 44.
    EXPECT_EQ(versus().timerText->text, "44");
    Seconds(2);
    EXPECT_GT(player().Muscle(), 1);
    EXPECT_GT(versus().Opponent()->Muscle(), 1);
    while (versus().timer > 1) Frames(1);
    // With at most a second left the text already reads "0", yet the battle goes on until the
    // timer itself reaches zero.
    Frames(1);
    EXPECT_EQ(versus().timerText->text, "0");
    EXPECT_EQ(versus().state(), State::Battle);
    while (versus().state() == State::Battle) Frames(1);
    EXPECT_LE(versus().timer, 0.0f);
}

// The battle counters are written again only when what they show changes: every change must
// still reach them, as writing them each frame would.
TEST_F(VersusMatchTest, TheCountersFollowTheMuscleTheCultureAndAnOverwrite) {
    StartAtBattleLevel();
    OpenAndFind();
    FightAndStart();
    CharacterController& opponent = *versus().Opponent();
    Text& mine = *versus().PlayerMuscleText;
    Text& theirs = *versus().EnemyMuscleText;
    // The current culture is shared by the whole process, so it has to be put back for the tests
    // that follow.
    const NumberCulture saved = NumberCulture::Current();
    const NumberCulture comma{"test-comma", ",", "."};
    // The cases run in this order on the same battle, and each starts from what the one before
    // left. The culture cases rely on the player's counter staying in the thousands, where the
    // separator shows: 1234 reads "1.23k" with a dot and "1,23k" with a comma, while the
    // opponent's 7 would look the same in both.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"both counters", [&] { player().SetMuscle(1234), opponent.SetMuscle(56789); }},
        {"one counter", [&] { opponent.SetMuscle(7); }},
        {"another culture", [&] { NumberCulture::SetCurrent(comma); }},
        {"the culture back", [&] { NumberCulture::SetCurrent(saved); }},
        {"a text overwritten", [&] { mine.text = "?"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1);
        // The expected text is made from the counter after the frame, not from the number set
        // above, because a lift may land in that same frame.
        EXPECT_EQ(mine.text, KiloFormatter::numStr(player().Muscle()));
        EXPECT_EQ(theirs.text, KiloFormatter::numStr(opponent.Muscle()));
    }
    NumberCulture::SetCurrent(saved);
}

// In the battle the lifters may not stand in each other: when their bodies' boxes meet, a frame
// pushes them apart along the line between them, each as far as the other; apart, they stay.
TEST_F(VersusMatchTest, LiftersWhoseBodiesMeetArePushedApartAndLiftersApartStay) {
    StartAtBattleLevel();
    OpenAndFind();
    FightAndStart();
    Transform& mine = player().transform();
    Transform& theirs = versus().Opponent()->transform();
    const Vector3 spot = mine.position();
    // At 0.25 the bodies overlap, at 4 they are well clear of each other.
    for (const float apart : {0.25f, 4.0f}) {
        SCOPED_TRACE(apart);
        // Both are put back in each round, so a push from the first distance cannot leak into the
        // second.
        mine.SetPosition(spot);
        theirs.SetPosition(spot + Vector3{apart, 0, 0});
        Frames(1);
        const Vector3 myStep = mine.position() - spot;
        const Vector3 theirStep = theirs.position() - (spot + Vector3{apart, 0, 0});
        if (apart > 1.0f) {
            // Exact zero on purpose: even a tiny step per frame would add up to a drift over a
            // battle.
            EXPECT_EQ(myStep, Vector3::zero());
            EXPECT_EQ(theirStep, Vector3::zero());
            continue;
        }
        // The player stands at the smaller x, so the push goes towards negative x. The bound of
        // 0.001 keeps plain rounding noise from passing as a push.
        EXPECT_LT(myStep.x, -0.001f);
        // Equal and opposite steps. They stay on the x axis because the two were placed along it,
        // which is why y and z are expected near zero.
        EXPECT_NEAR(theirStep.x, -myStep.x, 1e-5f);
        EXPECT_NEAR(myStep.y, 0.0f, 1e-6f);
        EXPECT_NEAR(theirStep.z, 0.0f, 1e-6f);
    }
}

TEST_F(VersusMatchTest, WinPaysBothCountersDoubledByTheAdAndAFailedAdPaysThemOnce) {
    StartAtBattleLevel();
    // The ad state is driven by script, so the outcome of each ad below is chosen by the test.
    Drive("ad init on");
    Drive("ad available on");
    player().SetMuscle(1000);
    OpenAndFind();
    FightAndStart();
    EndWith(120, 80);
    EXPECT_EQ(versus().state(), State::Won);
    // 120 + 80 = 200 for the win, and 400 on the doubling button.
    EXPECT_EQ(Gaining(), "200");
    EXPECT_EQ(versus().WinMultiplierText->text, "400");
    // Gives the animators time to move into their end poses.
    Frames(10);
    EXPECT_TRUE(player().animator->GetCurrentAnimatorStateInfo(2).IsTag("Victory"));
    EXPECT_TRUE(versus().Opponent()->animator->GetCurrentAnimatorStateInfo(2).IsTag("Lose"));
    EXPECT_TRUE(versus().PastEnemyStats[0].winByPlayer);
    EXPECT_TRUE(SavedHistory().PastEnemyStats[0].winByPlayer);
    EXPECT_EQ(store().GetInt("Muscle", -1), 1000);  // the battle never reached the save

    // A failed ad: both buttons come back and nothing is paid yet.
    Drive("ad next failed");
    // After the failed ad the same button must work a second time, which the press further down
    // relies on.
    ASSERT_TRUE(Press("versus.double"));
    Frames(2);
    EXPECT_EQ(versus().state(), State::Won);
    EXPECT_TRUE(Enabled("versus.home"));
    EXPECT_EQ(versus().TotalGainedMuscle, 200);

    Drive("ad next success");
    ASSERT_TRUE(Press("versus.double"));
    Frames(2);
    EXPECT_FALSE(versus().isOpen());
    // The banked 1000 plus the doubled 400. The battle's own 120 is not added on top.
    EXPECT_EQ(player().Muscle(), 1400);
    EXPECT_EQ(store().GetInt("Muscle", -1), 1400);
    EXPECT_EQ(player().transform().position(), game().CharacterSpawnPoint->position());
}

TEST_F(VersusMatchTest, ReturningAfterAFailedDoublingPaysTheUndoubledReward) {
    StartAtBattleLevel();
    Drive("ad init on");
    Drive("ad available on");
    player().SetMuscle(10);
    OpenAndFind();
    FightAndStart();
    EndWith(120, 80);
    Drive("ad next skipped");
    ASSERT_TRUE(Press("versus.double"));
    Frames(2);
    ASSERT_TRUE(Press("versus.home"));
    // The banked 10 plus 120 + 80, paid once.
    EXPECT_EQ(player().Muscle(), 210);
    // Fought: the opponent goes and the next opening searches again.
    EXPECT_EQ(versus().Opponent(), nullptr);
    ASSERT_TRUE(Press("battle"));
    EXPECT_EQ(versus().state(), State::Searching);
}

TEST_F(VersusMatchTest, LossAndTiePayNothingAndGiveTheBankedMuscleBack) {
    StartAtBattleLevel();
    player().SetMuscle(333);
    // The second pair is a tie, which counts as lost. Each round can expect a new search because
    // the opponent just fought is gone after the close.
    for (auto [mine, theirs] : {std::pair{80, 120}, std::pair{90, 90}}) {
        SCOPED_TRACE(std::to_string(mine) + ":" + std::to_string(theirs));
        OpenAndFind();
        FightAndStart();
        EndWith(mine, theirs);
        EXPECT_EQ(versus().state(), State::Lost);
        // The screen still shows the sum, 200 and then 180, although the payout is zero.
        EXPECT_EQ(Gaining(), std::to_string(mine + theirs));
        EXPECT_EQ(versus().TotalGainedMuscle, 0);
        EXPECT_FALSE(versus().PastEnemyStats.back().winByPlayer);
        ASSERT_TRUE(Press("versus.close"));
        EXPECT_EQ(player().Muscle(), 333);
    }
    // Saved after each battle.
    EXPECT_EQ(SavedHistory().PastEnemyStats.size(), 2u);
}

// Confetti loops for ever, so each battle's must go by the next battle or the close: left on
// the player it would fall around them at home, and its tweens would pile up battle after battle.
TEST_F(VersusMatchTest, TheWinnersConfettiFallsUntilTheCloseOrTheNextBattle) {
    StartAtBattleLevel();
    FreeRematchPowerup();
    const auto confettiOn = [](const CharacterController* character) {
        int count = 0;
        // There is no opponent between battles, so a null character counts as having no confetti.
        if (character == nullptr) return count;
        for (const Transform* child : character->transform().children())
            count += child->name().starts_with("Confetti") && child->gameObject().activeSelf() ? 1 : 0;
        return count;
    };
    // Taken before the first battle as the level to return to: a higher count after a close means
    // that an effect is still running.
    const int tweensAtHome = TweenEngine::Of(runtime()).activeCount();

    OpenAndFind();
    FightAndStart();
    EndWith(120, 80);
    EXPECT_EQ(confettiOn(&player()), 1);
    EXPECT_GT(TweenEngine::Of(runtime()).activeCount(), tweensAtHome);
    ASSERT_TRUE(Press("versus.home"));
    Seconds(3);  // the screens' own short tweens end too
    EXPECT_EQ(confettiOn(&player()), 0);
    EXPECT_EQ(TweenEngine::Of(runtime()).activeCount(), tweensAtHome);

    OpenAndFind();
    LoseAndRematch();
    EXPECT_EQ(confettiOn(versus().Opponent()), 0) << "the rematch starts without the last one's";
    FightAndStart();
    EndWith(1, 50);
    // The opponent won this one, so the confetti is on their side.
    EXPECT_EQ(confettiOn(versus().Opponent()), 1);
    ASSERT_TRUE(Press("versus.close"));
    Seconds(3);
    EXPECT_EQ(confettiOn(&player()), 0);
    EXPECT_EQ(TweenEngine::Of(runtime()).activeCount(), tweensAtHome);
}

TEST_F(VersusMatchTest, StoreKeepsTheBankedMuscleAndRecordWhileTheModeIsOpen) {
    StartAtBattleLevel();
    player().SetMuscle(50);
    player().SetMaxMuscle(60);
    OpenAndFind();
    FightAndStart();
    // Higher than both the banked 50 and the record 60, so either value leaking into the save
    // would be seen.
    player().SetMuscle(5000);
    Frames(1);
    EXPECT_EQ(store().GetInt("Muscle", -1), 50);
    EXPECT_EQ(store().GetInt("MaxMuscle", -1), 60);
    EndWith(10, 20);
    ASSERT_TRUE(Press("versus.close"));
    // The 5000 reached in the battle does not count as a record once the mode is closed.
    EXPECT_EQ(player().MaxMuscle(), 60);
    EXPECT_EQ(store().GetInt("MaxMuscle", -1), 60);
}

TEST_F(VersusMatchTest, OfflineEarningsWaitForTheModeToCloseAndLandInTheBankedMuscle) {
    StartAtBattleLevel();
    player().SetMuscle(10);
    OpenAndFind();
    FightAndStart();
    // The player leaves in the middle of the battle and returns two hours later, 7200 seconds on
    // the clock.
    Drive("pause");
    Drive("clock +7200");
    Drive("resume");
    Drive("focus on");
    Frames(2);
    EXPECT_EQ(Dump()["offline"]["shown"], false);
    EndWith(1, 50);
    ASSERT_TRUE(Press("versus.close"));
    Frames(2);
    const auto offline = Dump()["offline"];
    ASSERT_EQ(offline["shown"], true);
    // Read from the dump instead of being fixed here, so the test does not depend on how much two
    // hours earn.
    const int claim = offline["claim"];
    EXPECT_GT(claim, 0);
    ASSERT_TRUE(Press("offline.collect"));
    // Added to the banked 10, not to the 1 the battle ended with.
    EXPECT_EQ(player().Muscle(), 10 + claim);
}

TEST_F(VersusMatchTest, RemoteCountsBelowOneAndAnUnreadableHistoryFallBack) {
    StartAtBattleLevel({}, R"("HardPlayerPerXLevel": 0, "EasyPlayersInRow": -1)");
    // JSON cut off in the middle of a record. It is stored before the mode opens, so the opening
    // has to cope with it.
    store().SetString("VersusMatchStats", "{\"PastEnemyStats\": [ {\"matchID\": ");
    OpenAndFind();
    EXPECT_EQ(versus().hardPlayerPerXLevel, 3);
    EXPECT_EQ(versus().easyPlayersInRow, 2);
    EXPECT_EQ(Dump()["versus"]["difficulty"], "Easy");
    ASSERT_EQ(versus().PastEnemyStats.size(), 1u);
    // Numbering starts at 0 again, as with no history at all.
    EXPECT_EQ(versus().PastEnemyStats[0].matchID, 0);
}

TEST_F(VersusMatchTest, HardOpponentOfTheHeaviestWeightHoldsTheSameWeight) {
    SkipRatingPrompt();
    StartPlaying();
    // The last index in the list, so the player holds the heaviest weight and there is none above
    // it.
    ReachLevel(static_cast<int>(weights().items.size()) - 1);
    DeclineOffers();
    Frames(1);
    PastEnemtStats history;
    // Three wins in a row reach the default mark of 3, which makes the next opponent Hard.
    history.PastEnemyStats = {{0, Difficulty::Easy, "", 0, true, true},
                              {1, Difficulty::Easy, "", 0, true, true},
                              {2, Difficulty::Medium, "", 1, true, true}};
    store().SetString("VersusMatchStats", ToJson(history));
    OpenAndFind();
    EXPECT_EQ(Dump()["versus"]["difficulty"], "Hard");
    // Hard asks for one weight heavier; at the end of the list the index stops at the last one.
    EXPECT_EQ(Dump()["versus"]["opponent"]["holding"], weights().items.back()->Id);
    // Three records numbered 0 to 2 came before, so the new one is 3.
    EXPECT_EQ(versus().PastEnemyStats.back().matchID, 3);
    EXPECT_EQ(versus().PastEnemyStats.back().LiftSpeedLevel, player().LiftUpgrade->UpgradeLevel + 1);
}

TEST_F(VersusMatchTest, NamesSkipBlankLinesAndCarriageReturnsAndAnEmptyListStillNamesTheOpponent) {
    // The first list has a single usable name, so whichever name is picked must be "Ann", without
    // its carriage return. A line holding only a space counts as blank. The second list has no
    // name at all and falls back to "Rival".
    for (auto [names, expected] : {std::pair{"\r\n\nAnn\r\n \n", "Ann"}, std::pair{"\n\r\n", "Rival"}}) {
        SCOPED_TRACE(expected);
        StartAtBattleLevel();
        // Must be set before the mode opens, as the opponent gets its name during OpenAndFind.
        versus().fakeUsernames = names;
        OpenAndFind();
        EXPECT_EQ(Dump()["versus"]["opponent"]["name"], expected);
    }
}

TEST_F(VersusMatchTest, RematchKeepsTheOpponentAndItsRecordAndHoldsThePowerupUntilTheFirstTap) {
    StartAtBattleLevel();
    const auto entry = FreeRematchPowerup();
    player().SetMuscle(40);
    OpenAndFind();
    CharacterController* opponent = versus().Opponent();
    const std::string name = Dump()["versus"]["opponent"]["name"];
    // Drops the events recorded so far, so the one looked for below must come from this battle or
    // its rematch.
    analytics->Clear();

    const Ref<Powerup> powerup = LoseAndRematch();
    ASSERT_TRUE(powerup);
    EXPECT_EQ(powerup->connectedClass, entry);
    EXPECT_TRUE(powerup->pause);
    const auto events = EventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "rw_VersusRematchWithPowerup"), events.end());
    EXPECT_EQ(versus().Opponent(), opponent);
    EXPECT_EQ(Dump()["versus"]["opponent"]["name"], name);
    EXPECT_EQ(versus().PastEnemyStats.size(), 1u);
    // The rematch marks the existing record as unplayed again instead of adding a second one.
    EXPECT_FALSE(versus().PastEnemyStats[0].played);
    EXPECT_EQ(versus().s_Muscle, 40);  // the first opening's bank stands
    EXPECT_EQ(PauseJobs(), 1);         // one name per opening of the mode, not per rematch

    // Frozen through the card and the wait for the first tap, running from it on.
    Seconds(1);
    ASSERT_TRUE(Press("versus.fight"));
    Seconds(2);
    // Three seconds have passed since the rematch button and the powerup still has all of its 30.
    EXPECT_EQ(powerup->Timer, 30.0f);
    driver->Tap(driver->screenCentre());
    EXPECT_FALSE(powerup->pause);
    Seconds(1);
    EXPECT_LT(powerup->Timer, 30.0f);

    // The rematch's result overwrites the record, and is saved.
    EndWith(60, 10);
    EXPECT_TRUE(versus().PastEnemyStats[0].winByPlayer);
    EXPECT_TRUE(SavedHistory().PastEnemyStats[0].winByPlayer);
    ASSERT_TRUE(Press("versus.home"));
    EXPECT_EQ(PauseJobs(), 0);
    // The first opening's 40 plus 60 + 10 from the rematch; the lost battle adds nothing.
    EXPECT_EQ(player().Muscle(), 110);
}

TEST_F(VersusMatchTest, ClosingEndsARematchPowerupThatNeverStarted) {
    StartAtBattleLevel();
    FreeRematchPowerup();
    OpenAndFind();
    const Ref<Powerup> powerup = LoseAndRematch();
    ASSERT_TRUE(powerup);
    ASSERT_TRUE(Press("versus.close"));
    Frames(2);
    // The reference turns empty because the powerup itself is gone, not merely paused.
    EXPECT_FALSE(powerup);
    EXPECT_FALSE(player().Hands[1].avaible);  // the second hand went with it
    EXPECT_TRUE(PowerupManager::instance->ActivePowerups.empty());
}

TEST_F(VersusMatchTest, ASecondRematchHoldsThePowerupOfItsOwnPress) {
    StartAtBattleLevel();
    FreeRematchPowerup();
    OpenAndFind();
    const Ref<Powerup> first = LoseAndRematch();
    ASSERT_TRUE(first);
    // Possible right away, because the first rematch left the mode at Card.
    const Ref<Powerup> second = LoseAndRematch();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->pause);
    // The list holds only the newest powerup, so the first tap will release that one and not the
    // one before it.
    ASSERT_EQ(versus().ActivePowerups.size(), 1u);
    EXPECT_EQ(versus().ActivePowerups[0], second);
    EXPECT_EQ(PauseJobs(), 1);
}

TEST_F(VersusMatchTest, NoIntroducedPowerupMeansNoRematchButton) {
    StartAtBattleLevel();
    // Takes back the mark the helper has just set, leaving no introduced powerup to offer.
    FreeRematchPowerup()->popupShowed = false;
    OpenAndFind();
    FightAndStart();
    EndWith(1, 50);
    EXPECT_EQ(versus().state(), State::Lost);
    Frames(1);
    EXPECT_FALSE(Shown("versus.rematch"));
    // Without a rematch the close button has to remain, as a way out of the lost screen.
    EXPECT_TRUE(Shown("versus.close"));
}

}  // namespace
}  // namespace bq
