/*
 * Runs powerups in a simulated scene and checks their lifetimes, their effects on the player,
 * their removal, and how the catalogue is merged and saved. Tests change a catalogue entry's timer
 * before activating it, then step time past chosen moments to see overlapping runs end one by one.
 * Effects must undo without disturbing another run or a change made meanwhile. The catalogue tests
 * feed remote and saved JSON in before the scene is built, because both are merged while it loads.
 */
#include "powerups/powerup_manager.h"

#include <gtest/gtest.h>

#include "character/lift_object.h"
#include "platform/json/json_record.h"
#include "platform/runtime/transform.h"
#include "powerups/powerup_test_scene.h"

namespace bq {
namespace {

using testing_support::kFrame;
using testing_support::PowerupScene;
using testing_support::PowerupSceneOptions;

// Positions in the catalogue, used both to activate a powerup and to look up its entry. They must
// follow the catalogue's order, as must the index into the saved list in the last test.
constexpr int kAutoClick = 0;
constexpr int kDouble = 1;
constexpr int kHand = 2;

// No first offer comes (every level is out of reach) unless a test lowers them.
PowerupSceneOptions WithCharacter(std::function<void(testing_support::CharacterSceneOptions&)> edit) {
    PowerupSceneOptions options;
    options.levels = {99, 99, 99};
    edit(options.character);
    return options;
}

TEST(PowerupLifetime, EndsAfterItsTimeAndLeavesTheRunningList) {
    PowerupScene s;
    // The reference turns false once the powerup is destroyed, which is how these tests see that a
    // run is over.
    Ref<Powerup> running = s.Activate(kAutoClick);
    ASSERT_TRUE(running);
    EXPECT_EQ(s.powerups->ActivePowerups.size(), 1u);
    EXPECT_EQ(s.Entry(kAutoClick)->workingPowerup, running);
    EXPECT_EQ(running->transform().parent(), &s.player->transform());

    s.Seconds(30 - kFrame);
    EXPECT_TRUE(running) << "still running just before its 30 seconds are up";
    s.Frame(2);
    EXPECT_FALSE(running) << "gone within a frame of its time";
    EXPECT_TRUE(s.powerups->ActivePowerups.empty());
}

TEST(PowerupLifetime, PausedPowerupKeepsItsTime) {
    PowerupScene s;
    Ref<Powerup> running = s.Activate(kDouble);
    s.Seconds(10);
    s.powerups->PausePowerups();
    const float left = running->Timer;
    s.Seconds(60);
    EXPECT_FLOAT_EQ(running->Timer, left);
    s.powerups->ResumePowerups();
    // About 20 seconds are left after the first 10. The two extra frames leave room for rounding
    // and for the object's removal.
    s.Seconds(left + 2 * kFrame);
    EXPECT_FALSE(running);
}

TEST(PowerupEffects, AutoTapsStackAndUndoToTheEarlierValue) {
    PowerupScene s;
    s.player->ExtraTap = 0.5f;
    // The first run lasts from 0 to 10 seconds and the second from 4 to 24. Changing the entry at
    // 4 seconds does not stretch the run already going. Each adds 1 to the starting 0.5, so the
    // value is 2.5 with both, 1.5 at 11 seconds and 0.5 again at 25.
    s.Entry(kAutoClick)->timer = 10;
    s.Activate(kAutoClick);
    s.Seconds(4);
    s.Entry(kAutoClick)->timer = 20;
    Ref<Powerup> second = s.Activate(kAutoClick);
    EXPECT_FLOAT_EQ(s.player->ExtraTap, 2.5f);
    s.Seconds(7);
    EXPECT_FLOAT_EQ(s.player->ExtraTap, 1.5f) << "the first ended, the second runs";
    s.Seconds(14);
    EXPECT_FALSE(second);
    EXPECT_FLOAT_EQ(s.player->ExtraTap, 0.5f);
}

TEST(PowerupEffects, AutoClickTapsForThePlayerUnlessPaused) {
    PowerupScene s;
    auto running = s.Activate(kAutoClick).Cast<AutoClick>();
    ASSERT_TRUE(running);
    // Marks the hand as idle, so the flag turning false shows that a lift began. No frame runs
    // between the calls, so a timed tap cannot be mistaken for the one made here.
    s.player->Hands[0].animationsFinished = true;
    running->pause = true;
    running->Click();
    EXPECT_TRUE(s.player->Hands[0].animationsFinished) << "a paused powerup does not tap";
    running->pause = false;
    running->Click();
    EXPECT_FALSE(s.player->Hands[0].animationsFinished) << "the tap started a lift on the main hand";
}

// The Earning level bought in an earlier run applies from the load on, and double muscle
// doubles it (twice it, however many overlap) until the last one ends.
TEST(PowerupEffects, DoubleMuscleDoublesTheEarningValueUntilTheLastOneEnds) {
    PowerupScene s(WithCharacter([](auto& c) {
        c.saved = [](KeyValueStore& store) {
            store.SetString("Upgrades", R"({"upgrades":[{"UpgradeName":"Earning","UpgradeLevel":5}]})");
        };
    }));
    const float earning = s.player->EarningUpgrade->Value();
    // A multiplier of 1 would look the same as no upgrade at all, so the saved level has to give
    // more for the next check to mean anything.
    ASSERT_GT(earning, 1.0f);
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, earning) << "Earning applies from the load";

    s.Entry(kDouble)->timer = 10;
    s.Activate(kDouble);
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, 2 * earning);
    s.Seconds(5);
    s.Entry(kDouble)->timer = 10;
    s.Activate(kDouble);
    // The runs last from 0 to 10 and from 5 to 15 seconds. While both run the factor stays 2, not
    // 4.
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, 2 * earning);

    // An Earning level bought meanwhile is doubled too.
    s.player->EarningUpgrade->UpgradeLevel += 1;
    // The level was written directly, so the event is raised by hand to let its listeners know.
    s.player->EarningUpgrade->OnUpgrade.Invoke();
    const float bought = s.player->EarningUpgrade->Value();
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, 2 * bought);

    s.Seconds(6);
    EXPECT_EQ(s.powerups->ActivePowerups.size(), 1u);
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, 2 * bought) << "the first to end undoes nothing";
    s.Seconds(6);
    EXPECT_TRUE(s.powerups->ActivePowerups.empty());
    // The end must leave the value of the newly bought level. Restoring a figure remembered at
    // activation would lose that purchase.
    EXPECT_FLOAT_EQ(s.player->MuscleMultiplier, bought);
}

TEST(PowerupEffects, ParticleFieldFollowsTheBodyShape) {
    struct Case {
        float bodyShape, scale;
    };
    // The scale falls in a straight line, 1.2 - shape / 200: a shape of 40 gives 1.0. The values
    // -20 and 120 show that it is not clamped to shapes from 0 to 100.
    for (const Case c : {Case{100, 0.7f}, Case{40, 1.0f}, Case{-20, 1.3f}, Case{120, 0.6f}}) {
        EXPECT_NEAR(Doublemuscle::ParticleScale(c.bodyShape), c.scale, 1e-6f) << c.bodyShape;
    }
    PowerupScene s;
    GameObject* field = s.runtime.scene().CreateObject("Field");
    auto running = s.Activate(kDouble).Cast<Doublemuscle>();
    running->particleField = &field->transform();
    s.player->BodyShapeWeight = 40;
    // Called directly so that the scale is updated without waiting for a frame.
    running->InheritUpdate();
    EXPECT_NEAR(field->transform().localScale().x, 1.0f, 1e-6f);
}

TEST(PowerupEffects, SecondHandFollowsTheWeightAndOnlyItIsEmptiedAtTheEnd) {
    PowerupScene s(WithCharacter([](auto& c) { c.weightGains = {3, 10, 20}; }));
    ASSERT_GE(s.player->Hands.size(), 2u);
    auto& first = s.player->Hands[0];
    auto& second = s.player->Hands[1];
    // Read after a frame: removed copies are gone by then.
    auto heldIn = [](const CharacterController::Hand& hand) -> std::string {
        Transform* holder = hand.HandPointNonParent.Get();
        for (Transform* child : holder->children()) {
            const LiftObject* object = child->gameObject().GetComponent<LiftObject>();
            if (object) return object->ObjectInfo->Id;
        }
        return "";
    };
    EXPECT_FALSE(second.avaible);
    s.Entry(kHand)->timer = 10;
    s.Activate(kHand);
    s.Frame();
    EXPECT_TRUE(second.avaible);
    EXPECT_EQ(heldIn(second), heldIn(first));

    // Changing the level swaps the weight while the second hand is active, and both hands must
    // follow.
    s.SetLevel(2);
    s.Frame();
    EXPECT_EQ(heldIn(first), "Weight 2");
    EXPECT_EQ(heldIn(second), "Weight 2");

    s.Seconds(5);
    s.Entry(kHand)->timer = 10;
    s.Activate(kHand);
    // The first run ends at about 10 seconds and the second at about 15. This stops near 11,
    // between the two, and the next step goes past both.
    s.Seconds(6);
    EXPECT_TRUE(second.avaible) << "another second hand still runs";
    EXPECT_EQ(heldIn(second), "Weight 2");
    s.Seconds(6);
    EXPECT_FALSE(second.avaible);
    EXPECT_EQ(heldIn(second), "");
    // The main hand and the player's own lift object must survive the clearing of the second hand.
    EXPECT_EQ(heldIn(first), "Weight 2");
    EXPECT_EQ(s.player->InstanciedLiftObject->ObjectInfo->Id, "Weight 2");
}

TEST(PowerupRemoval, RemoveAllEmptiesTheListAtOnceAndEndsEveryRunOnItsNextFrame) {
    PowerupScene s;
    s.Activate(kHand);
    s.Activate(kAutoClick);
    Ref<Powerup> pausedTap = s.Activate(kAutoClick);
    // Paused on purpose: its timer stands still, so removal has to end it by some way other than
    // time running out.
    pausedTap->pause = true;
    s.Frame();
    ASSERT_TRUE(s.player->Hands[1].avaible);

    s.powerups->RemoveAllPowerups();
    EXPECT_TRUE(s.powerups->ActivePowerups.empty());
    // The list is cleared at once, but the effects are undone only when each powerup gets its next
    // frame. Code that reads the player's state right after removal still sees the old effects.
    EXPECT_TRUE(s.player->Hands[1].avaible) << "the hand empties on the powerup's next frame";
    s.Frame(2);
    EXPECT_FALSE(s.player->Hands[1].avaible);
    EXPECT_FALSE(pausedTap) << "a paused powerup ends too";
    EXPECT_FLOAT_EQ(s.player->ExtraTap, 0.0f);
    EXPECT_TRUE(s.powerups->RunningPowerups().empty());
}

TEST(PowerupCatalogue, RemoteAndSavedMergesCopyOnlyTheirFieldsByName) {
    // Both inputs carry fields they have no right to change, with values that would show if
    // copied: progress in the remote catalogue, and a timer of 999 in the save. Each also names a
    // powerup that is not among the three entries.
    PowerupScene s(WithCharacter([](auto& c) {
        c.remoteConfig = R"({"Powerups": {"powerups": [
            {"powerupName": "Doublemuscle", "freeGive": 4, "description": "Twice", "timer": 45,
             "ShowPowerupPopupAfterLevel": 6, "usedAmount": 9, "freeUsedAmount": 9, "popupShowed": true},
            {"powerupName": "Nothing", "timer": 1}]}})";
        c.saved = [](KeyValueStore& store) {
            store.SetString("Powerups", R"({"powerups":[
                {"powerupName":"DoubleHand","usedAmount":3,"freeUsedAmount":2,"popupShowed":true,
                 "timer":999,"description":"saved","freeGive":7,"ShowPowerupPopupAfterLevel":9},
                {"powerupName":"Ghost","popupShowed":true}]})");
        };
    }));
    // Copies only the record part of the entry, which is all that the checks need.
    const PowerupClassRecord remote = *s.Entry(kDouble);
    EXPECT_EQ(remote.freeGive, 4);
    EXPECT_EQ(remote.description, "Twice");
    EXPECT_EQ(remote.timer, 45);
    EXPECT_EQ(remote.ShowPowerupPopupAfterLevel, 6);
    EXPECT_EQ(remote.usedAmount, 0) << "the remote catalogue carries no progress";
    EXPECT_EQ(remote.freeUsedAmount, 0);
    EXPECT_FALSE(remote.popupShowed);

    const PowerupClassRecord saved = *s.Entry(kHand);
    EXPECT_EQ(saved.usedAmount, 3);
    EXPECT_EQ(saved.freeUsedAmount, 2);
    EXPECT_TRUE(saved.popupShowed);
    EXPECT_EQ(saved.timer, 30) << "a saved duration never overrides the catalogue";
    EXPECT_EQ(saved.description, "");
    EXPECT_EQ(saved.freeGive, 0);
    // Still the 99 set by the scene options, not the 9 in the save.
    EXPECT_EQ(saved.ShowPowerupPopupAfterLevel, 99);

    // Neither input names this entry, so it keeps its default duration of 30 seconds.
    const PowerupClassRecord untouched = *s.Entry(kAutoClick);
    EXPECT_EQ(untouched.timer, 30);
    EXPECT_FALSE(untouched.popupShowed);
}

TEST(PowerupCatalogue, SaveWritesTheWholeCatalogueCompact) {
    PowerupScene s;
    s.Entry(kHand)->popupShowed = true;
    s.Entry(kHand)->usedAmount = 2;
    s.powerups->SavePowerups();
    const std::string text = s.store->GetString("Powerups");
    // No space anywhere means no padding between JSON tokens. This holds only while no text in the
    // catalogue contains a space itself.
    EXPECT_EQ(text.find(' '), std::string::npos);
    auto back = FromJson<PowerupsRemote>(text);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->powerups.size(), 3u);
    // The cast limits the comparison to the record fields, the part that is read back from the
    // text.
    EXPECT_EQ(back->powerups[2], static_cast<const PowerupClassRecord&>(*s.Entry(kHand)));
}

}  // namespace
}  // namespace bq
