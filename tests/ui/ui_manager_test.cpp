/*
 * Drives the HUD registry, its counters, battle button, character creator and held-weight panel
 * through a GameWorld over an empty store. HudTest builds that world without running a frame, so a
 * test that needs the spawned player runs one first. CurrentItemTest adds the panel and runs that
 * frame itself. Remote settings are process-wide, so they are reset around each world.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character/lift_object.h"
#include "platform/animation/animator.h"
#include "platform/services/remote_config.h"
#include "support/game_world.h"
#include "ui/current_item_ui.h"
#include "ui/settings.h"

namespace bq {
namespace {

using testing::GameWorld;
using testing::GameWorldOptions;

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the world is built, since the registry takes ShowBattleButtonAfter from
        // the remote settings at creation.
        RemoteConfig::Reset();
        world = std::make_unique<GameWorld>(std::make_shared<KeyValueStore>());
    }
    void TearDown() override {
        world.reset();
        RemoteConfig::Reset();
    }
    std::unique_ptr<GameWorld> world;
};

TEST_F(HudTest, CountersShowMuscleAndMoneyInShortForm) {
    world->Frames(1);
    world->character().SetMuscle(1234);
    world->game->SetTotalCurrency(4500000);
    // The texts are read only after another frame, which lets the counters pick up the new values:
    // 1234 is cut to three digits, 4500000 drops its trailing zeros.
    world->Frames(1);
    EXPECT_EQ(world->muscleText->text, "1.23k");
    EXPECT_EQ(world->moneyText->text, "4.5M");
}

TEST_F(HudTest, BattleButtonBelowTheUnlockLevelOnlyGivesTheFailureHaptic) {
    world->Frames(1);
    // Drops whatever the first frame recorded, so that Take returns the press alone. Take also
    // empties the record, which the second check relies on.
    world->haptics->Clear();
    world->ui->OpenVersusScreen();  // level 0, default unlock level 5
    EXPECT_EQ(world->haptics->Take(), std::vector<std::string>{"failure"});

    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"battle_unlock_level": 2})"));
    // Sells the third weight directly, skipping index 1; the level follows the item's position and
    // becomes 2.
    world->weight->SellectItem(world->weight->items[2]);
    world->ui->OpenVersusScreen();  // read again at every press: level 2 is enough now
    EXPECT_TRUE(world->haptics->Take().empty());
}

TEST_F(HudTest, BattleButtonLevelComesFromTheRemoteSettingAtCreation) {
    EXPECT_EQ(world->ui->ShowBattleButtonAfter, 2);
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ShowBattleButtonAfter": 4})"));
    // The old world has to go first: assigning over it would build the new one while the old
    // registry still held UIManager::instance, and the new registry would remove itself.
    world.reset();
    world = std::make_unique<GameWorld>(std::make_shared<KeyValueStore>());
    EXPECT_EQ(world->ui->ShowBattleButtonAfter, 4);
}

TEST_F(HudTest, SecondRegistryRemovesItself) {
    // Held by Ref, not by raw pointer, because the object is destroyed during the frame and the
    // Ref then tests false.
    Ref<UIManager> second = world->runtime.scene().CreateObject("UIManager 2")->AddComponent<UIManager>();
    world->Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(UIManager::instance.Get(), world->ui);
}

TEST_F(HudTest, CharacterCreatorWaitsForAcceptAndKeepsTheTypedName) {
    world->creator->gameObject().SetActive(false);
    world->Frames(2);
    EXPECT_TRUE(world->creator->gameObject().activeSelf());  // shown once the HUD exists
    EXPECT_FALSE(world->game->CharacterLoaded);
    EXPECT_FALSE(world->store->HasKey("PlayerInfo"));
    world->nameField->SetText("Ann");
    world->creator->Accept();
    EXPECT_TRUE(world->game->CharacterLoaded);
    EXPECT_EQ(world->store->GetString("PlayerInfo"), R"({"playerName":"Ann","characterGender":0})");
    EXPECT_EQ(world->game->playerCharacter->playerInfo.playerName, "Ann");
    EXPECT_FALSE(world->creator->gameObject().activeSelf());
    EXPECT_TRUE(world->canvas->enabled());
}

TEST_F(HudTest, ASecondSettingsComponentRemovesOnlyItself) {
    GameObject* holder = world->runtime.scene().CreateObject("Settings");
    Ref<Settings> first = holder->AddComponent<Settings>();
    GameObject* other = world->runtime.scene().CreateObject("Other");
    Ref<Settings> second = other->AddComponent<Settings>();
    world->Frames(1);
    EXPECT_EQ(Settings::instance, first);
    EXPECT_FALSE(second);
    // Only the duplicate component goes; the object that carried it may hold other things and
    // stays alive.
    EXPECT_TRUE(other->alive());
}

TEST_F(HudTest, AcceptWithAnEmptyNameSavesPlayer) {
    world->Frames(1);
    world->nameField->SetText("");
    // A value other than the default 0, so the saved record proves the choice was stored along
    // with the fallback name.
    world->creator->ChangeGender(1);
    world->creator->Accept();
    EXPECT_EQ(world->store->GetString("PlayerInfo"), R"({"playerName":"Player","characterGender":1})");
}

// The panel of the weight in hand, with its lift fill.
class CurrentItemTest : public HudTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the panel is placed under its world's canvas.
        HudTest::SetUp();
        Scene& scene = world->runtime.scene();
        Transform* root = &world->canvas->transform();
        GameObject& panelObject = RectTransform::Create(scene, "CurrentItem", root)->gameObject();
        panel = panelObject.AddComponent<CurrentItemUI>();
        panel->itemName =
            RectTransform::Create(scene, "Name", &panelObject.transform())->gameObject().AddComponent<Text>();
        panel->itemMuscleGain =
            RectTransform::Create(scene, "Gain", &panelObject.transform())->gameObject().AddComponent<Text>();
        panel->FillImage = RectTransform::Create(scene, "Fill", &panelObject.transform())
                               ->gameObject()
                               .AddComponent<Image>();
        // The panel is wired and registered before the frame that spawns the player, so it is
        // connected to the first weight when a test begins.
        world->ui->currentItemUI = panel;
        world->Frames(1);
    }
    // Owned by the scene, so it is valid only as long as the world.
    CurrentItemUI* panel = nullptr;
};

TEST_F(CurrentItemTest, ShowsTheHeldWeightAndItsGain) {
    ASSERT_TRUE(panel->connectedItem);
    EXPECT_EQ(panel->connectedItem, world->character().InstanciedLiftObject);
    EXPECT_EQ(panel->itemName->text, "Dumbbell");
    world->weight->SellectItem(world->weight->items[2]);
    world->character().MuscleMultiplier = 1.5f;
    world->Frames(1);
    EXPECT_EQ(panel->itemName->text, "Barbell");
    // The Barbell's gain of 8 times the multiplier 1.5.
    EXPECT_EQ(panel->itemMuscleGain->text, "12");
}

TEST_F(CurrentItemTest, FillFollowsTheMainHandsLiftAndPulsesNearItsEnd) {
    EXPECT_EQ(panel->FillImage->fillAmount(), 0);
    Animator& animator = *world->character().animator;
    world->character().Click(false);
    // Taken before any frame runs after the click, so it is the size without a pulse.
    const Vector3 restScale = panel->transform().localScale();
    bool pulsed = false;
    bool lifted = false;
    // At 1/60 s a frame this allows two seconds; the loop normally ends earlier, at the first
    // frame after the lift.
    for (int frame = 0; frame < 120; ++frame) {
        // The panel reads the state the animation left at the end of the last frame.
        const AnimatorStateInfo before = animator.GetCurrentAnimatorStateInfo(1);
        world->Frames(1);
        if (panel->transform().localScale() != restScale) pulsed = true;
        if (!before.IsTag("Bicep")) {
            if (lifted) {
                EXPECT_EQ(panel->FillImage->fillAmount(), 0);
                break;
            }
            continue;
        }
        lifted = true;
        EXPECT_TRUE(panel->trigger);
        // The fill is the fraction within the current repetition: a normalized time of 1.25 gives
        // 0.25.
        EXPECT_NEAR(panel->FillImage->fillAmount(), before.normalizedTime - std::floor(before.normalizedTime),
                    1e-5f);
    }
    // Without this check the test could pass with the Bicep state never reached, as the loop would
    // skip every frame.
    EXPECT_TRUE(lifted);
    EXPECT_TRUE(pulsed);
    world->Frames(10);
    EXPECT_EQ(panel->transform().localScale(), restScale);  // the pulse goes there and back
}

}  // namespace
}  // namespace bq
