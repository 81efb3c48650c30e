/*
 * Drives the game manager through whole worlds built on a key-value store: loading, selling,
 * spending, sky, screen size and skip offers. A world loads from the store it is given, so saved
 * values and remote settings must be in place before it is built. Frames then advance the game,
 * and a second world on the same store plays the part of a restart. Results are read from the live
 * objects, from the stored text and from the actions that the manager raises.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "character/lift_object.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/remote_config.h"
#include "platform/text/number_text.h"
#include "support/game_world.h"

namespace bq {
namespace {

using testing::GameWorld;
using testing::GameWorldOptions;

// The remote settings are shared by the whole process, so they are cleared on both sides of a
// test; otherwise one test's settings would steer the next.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { RemoteConfig::Reset(); }
    void TearDown() override {
        RemoteConfig::Reset();
        std::filesystem::remove_all(dataDir);
    }

    // The seed and the test's name keep the folders of different tests apart. Only tests that open
    // a store on this path create files, and removing a folder that does not exist is harmless.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() /
        ("bq_game_manager_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Two runs share one folder. The first world sits in its own block so that it is gone before the
// second opens the same data, which makes the second run depend on what was stored.
TEST_F(GameManagerTest, FreshInstallThenReturningPlayerThroughTheRealStore) {
    // Creation switched off remotely completes at once, so the story needs no creator window.
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"Character Creation Enabled": false})"));
    {
        GameWorld world(std::make_shared<KeyValueStore>(dataDir),
                        GameWorldOptions{.withHud = false, .initialMoney = 7, .culture = nullptr});
        world.Frames(1);
        GameManager& game = *world.game;
        ASSERT_NE(game.playerCharacter, nullptr);
        CharacterController& character = world.character();
        EXPECT_TRUE(character.isPlayer);
        EXPECT_EQ(character.transform().position(), (Vector3{1, 0, 2}));
        EXPECT_EQ(game.TotalCurrency(), 7);
        EXPECT_FALSE(world.store->HasKey("TotalCurrency"));  // the load never writes the money back
        EXPECT_EQ(character.Muscle(), 0);
        EXPECT_EQ(character.MaxMuscle(), 0);
        EXPECT_EQ(character.MaxScoreHeight(), 0);
        // Loading stores the three values again.
        EXPECT_TRUE(world.store->HasKey("Muscle"));
        EXPECT_TRUE(world.store->HasKey("MaxMuscle"));
        EXPECT_TRUE(world.store->HasKey("MaxScoreHeight"));
        EXPECT_EQ(world.rig->Follow, character.CameraPosition);
        EXPECT_EQ(world.rig->LookAt, character.CameraCenter);
        ASSERT_TRUE(character.InstanciedLiftObject);
        EXPECT_EQ(character.InstanciedLiftObject->ObjectInfo->Id, "Dumbbell");
        EXPECT_EQ(game.UnlockedItemToLevel(), 0);

        // A new player waits for the HUD before the creator completes.
        EXPECT_FALSE(game.CharacterLoaded);
        // More frames without a HUD must change nothing: the profile is not stored until the HUD
        // exists.
        world.Frames(2);
        EXPECT_FALSE(game.CharacterLoaded);
        EXPECT_FALSE(world.store->HasKey("PlayerInfo"));
        world.MakeHud();
        world.Frames(2);
        EXPECT_TRUE(game.CharacterLoaded);
        EXPECT_TRUE(world.canvas->enabled());
        EXPECT_EQ(world.store->GetString("PlayerInfo"), R"({"playerName":"","characterGender":0})");

        character.SetMuscle(12);
        // The sale turns 12 muscle into 12 money, 7 + 12 = 19, and the purchase that follows
        // leaves 9.
        game.SellMuscles();
        world.weight->items[1]->BuyObject(false, "Ingame");
        EXPECT_EQ(game.TotalCurrency(), 9);
        world.Frames(1);
    }
    {
        // The same starting money of 7 is offered again, but the stored 9 must win. The canvas
        // stays off until the first frame has loaded the character.
        GameWorld world(std::make_shared<KeyValueStore>(dataDir),
                        GameWorldOptions{.withHud = true, .initialMoney = 7, .culture = nullptr});
        EXPECT_FALSE(world.canvas->enabled());
        world.Frames(1);
        GameManager& game = *world.game;
        EXPECT_TRUE(game.CharacterLoaded);
        EXPECT_TRUE(world.canvas->enabled());
        EXPECT_EQ(game.TotalCurrency(), 9);
        EXPECT_EQ(world.character().Muscle(), 0);
        EXPECT_EQ(world.character().MaxMuscle(), 0);
        EXPECT_EQ(world.weight->SellectedItem->Id, "Kettlebell");
        EXPECT_EQ(game.UnlockedItemToLevel(), 1);
        EXPECT_EQ(world.character().InstanciedLiftObject->ObjectInfo->Id, "Kettlebell");
        // The authored assets stay as designed: the groups hold run-time copies.
        EXPECT_NE(world.weight->items[1]->name.find("(Clone)"), std::string::npos);
        EXPECT_EQ(world.weight->items[1]->ConnectedGroup, world.weight.get());
    }
}

// Saving and loading must use the same culture, or the comma in 1234,5 would be misread.
TEST_F(GameManagerTest, MoneyTextInACommaCultureSurvivesAReload) {
    auto store = std::make_shared<KeyValueStore>();
    auto comma = std::make_shared<NumberCulture>(*NumberCulture::FromName("de-DE"));
    {
        GameWorld world(store, GameWorldOptions{.withHud = true, .initialMoney = 0, .culture = comma});
        world.Frames(1);
        world.game->SetTotalCurrency(1234.5);
        EXPECT_EQ(store->GetString("TotalCurrency"), "1234,5");
        // The sum is 0.30000000000000004, not 0.3, so the exact comparison after the reload fails
        // if the text drops digits.
        world.game->SetTotalCurrency(0.1 + 0.2);
    }
    GameWorld world(store, GameWorldOptions{.withHud = true, .initialMoney = 0, .culture = comma});
    world.Frames(1);
    EXPECT_EQ(world.game->TotalCurrency(), 0.1 + 0.2);
}

// A saved value the game would never write, and what the load makes of it.
struct SavedValueCase {
    const char* key;
    // The type matters as much as the value, since the store keeps integers, floats and strings
    // apart.
    std::variant<std::int32_t, float, std::string> stored;
    double money;   // the money after the load (the designer's 5 when refused)
    double muscle;  // the muscle after the load
    double height;  // the best height after the load
    bool refused;   // logged, and the original kept aside
};

TEST_F(GameManagerTest, SavedValuesTheGameWouldNeverWriteAreRefusedLoggedAndKeptAside) {
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils or retypes one key and leaves the others unset. Money must be finite and not
    // negative, and 1e309 is beyond a double. Muscle accepts the float 12.0 because it is whole,
    // but neither 2.5 nor the text 12. The height accepts an integer but no infinity or negative
    // value.
    const std::vector<SavedValueCase> cases = {
        {"TotalCurrency", std::string("lots"), 5, 0, 0, true},
        {"TotalCurrency", std::string("NaN"), 5, 0, 0, true},
        {"TotalCurrency", std::string("Infinity"), 5, 0, 0, true},
        {"TotalCurrency", std::string("-\u221E"), 5, 0, 0, true},
        {"TotalCurrency", std::string("1e309"), 5, 0, 0, true},
        {"TotalCurrency", std::string("-12"), 5, 0, 0, true},
        {"TotalCurrency", std::string(10 << 20, '9'), 5, 0, 0, true},
        {"TotalCurrency", std::numeric_limits<float>::quiet_NaN(), 5, 0, 0, true},
        // Another stored type that still means a number is that number.
        {"TotalCurrency", std::int32_t{500}, 500, 0, 0, false},
        {"TotalCurrency", 7.5f, 7.5, 0, 0, false},
        {"Muscle", std::int32_t{-3}, 5, 0, 0, true},
        {"Muscle", std::string("12"), 5, 0, 0, true},
        {"Muscle", 12.0f, 5, 12, 0, false},
        {"Muscle", 2.5f, 5, 0, 0, true},
        {"MaxScoreHeight", inf, 5, 0, 0, true},
        {"MaxScoreHeight", -1.0f, 5, 0, 0, true},
        {"MaxScoreHeight", std::int32_t{40}, 5, 0, 40, false},
    };
    for (const SavedValueCase& c : cases) {
        // Cut to 20 characters because one row holds a string of over ten million digits, which
        // would swamp the failure output.
        const std::string shown = std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    return v.substr(0, 20);
                } else {
                    return std::to_string(v);
                }
            },
            c.stored);
        SCOPED_TRACE(std::string(c.key) + " = " + shown);
        auto store = std::make_shared<KeyValueStore>();
        // Picks the setter that matches the held type, so the load meets the value exactly as
        // typed in the table.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store->SetInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) store->SetFloat(c.key, v);
                if constexpr (std::is_same_v<T, std::string>) store->SetString(c.key, v);
            },
            c.stored);
        std::vector<std::string> warnings;
        // Counts only warnings or worse that name this key, so other messages cannot upset the
        // count. The listener refers to locals of this loop pass and is therefore removed before
        // they go out of scope.
        Log::SetListener([&](LogLevel level, std::string_view, std::string_view text) {
            if (level >= LogLevel::Warning && text.find(c.key) != std::string_view::npos)
                warnings.emplace_back(text);
        });
        {
            GameWorld world(store, GameWorldOptions{.withHud = true, .initialMoney = 5, .culture = nullptr});
            world.Frames(1);
            EXPECT_EQ(world.game->TotalCurrency(), c.money);
            ASSERT_NE(world.game->PlayerController(), nullptr);
            EXPECT_EQ(world.game->PlayerController()->Muscle(), c.muscle);
            EXPECT_EQ(world.game->PlayerController()->MaxScoreHeight(), c.height);
        }
        Log::SetListener({});
        const std::string aside = KeyValueStore::DamagedKey(c.key);
        EXPECT_EQ(store->HasKey(aside), c.refused);
        // Stops the test on a wrong count, so that warnings[0] below is read only when it exists.
        ASSERT_EQ(warnings.size(), c.refused ? 1u : 0u);
        if (!c.refused) continue;
        EXPECT_LT(warnings[0].size(), 400u) << "an excerpt, not the whole value";
        // The original is kept whole, in its own type.
        if (const auto* text = std::get_if<std::string>(&c.stored)) {
            EXPECT_EQ(store->GetString(aside), *text);
        } else {
            // Only the presence of a number is checked, since a kept NaN would not equal itself.
            EXPECT_EQ(store->GetNumber(aside).has_value(), true);
        }
    }
}

struct SpendCase {
    // Set afresh before each spend, so no row depends on the one before.
    double money;
    double amount;
    bool spent;
    // Checked twice, as the live amount and as the stored text.
    double after;
};

// Spending the exact amount succeeds and leaves 0, and spending 0 succeeds without a change.
// Negative amounts are refused, because subtracting -3 from 10 would pay out 13; NaN and both
// infinities are refused too.
TEST_F(GameManagerTest, TrySpendTakesOnlyWhatTheMoneyCoversAndNeverWritesANonNumber) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const SpendCase cases[] = {
        {10, 4, true, 6},      {10, 10, true, 0},     {10, 10.5, false, 10},
        {0, 1, false, 0},      {10, 0, true, 10},     {10, -3, false, 10},
        {10, kNaN, false, 10}, {10, kInf, false, 10}, {10, -kInf, false, 10},
    };
    auto store = std::make_shared<KeyValueStore>();
    GameWorld world(store);
    world.Frames(1);
    GameManager& game = *world.game;
    for (const SpendCase& c : cases) {
        game.SetTotalCurrency(c.money);
        EXPECT_EQ(game.TrySpend(c.amount), c.spent) << c.money << " - " << c.amount;
        EXPECT_EQ(game.TotalCurrency(), c.after) << c.money << " - " << c.amount;
        EXPECT_EQ(store->GetString("TotalCurrency"), FormatDouble(c.after, NumberCulture::Invariant()));
    }
    // A sum that is no number leaves both the money and its stored text alone.
    game.SetTotalCurrency(3);
    game.SetTotalCurrency(kNaN);
    game.SetTotalCurrency(kInf);
    EXPECT_EQ(game.TotalCurrency(), 3);
    EXPECT_EQ(store->GetString("TotalCurrency"), "3");
}

struct SaleCase {
    int muscle;
    // The muscle sold, held between 0 and 10: 3 gives 3, 250 gives 10 and -5 gives none.
    int icons;
};

// Its worlds use a store without a folder, so unlike the other fixture it has nothing on disk to
// remove.
class SellMusclesTest : public ::testing::TestWithParam<SaleCase> {
  protected:
    void SetUp() override { RemoteConfig::Reset(); }
};

// The money and the icons are separate: the full amount is credited before any frame runs, so 250
// muscle gives 350 money at once although only ten icons fly.
TEST_P(SellMusclesTest, CreditsAtOnceAndFliesUpToTenIcons) {
    const SaleCase c = GetParam();
    GameWorld world(std::make_shared<KeyValueStore>(),
                    GameWorldOptions{.withHud = true, .initialMoney = 100, .culture = nullptr});
    world.Frames(1);
    int sales = 0;
    world.game->SellButtonAction += [&] { ++sales; };
    world.character().SetMuscle(c.muscle);
    // Drops anything played during setup, so the later counts belong to this sale alone.
    world.haptics->Clear();

    world.ui->SellButton();
    EXPECT_EQ(world.game->TotalCurrency(), 100 + c.muscle);
    EXPECT_EQ(ParseDouble(world.store->GetString("TotalCurrency"), NumberCulture::Current()), 100 + c.muscle);
    EXPECT_EQ(world.character().Muscle(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(world.store->GetInt("Muscle", -1), 0);
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(world.FlyingIcons(), c.icons);

    // Each icon pops up near the line between the money spawn points, as seen by the camera.
    const auto& points = world.character().MoneySpawnPoints;
    const Vector3 a = world.camera->WorldToScreenPoint(points[0]->position());
    const Vector3 b = world.camera->WorldToScreenPoint(points[1]->position());
    for (Transform* child : world.canvas->transform().children()) {
        if (child->gameObject().name != "MoneyRef" || !child->gameObject().activeSelf()) continue;
        // No frame has run since the sale, so the scale-in has not begun.
        EXPECT_EQ(child->localScale(), Vector3::zero());
        // Sideways an icon may start up to 100 pixels left or 99 right of the span between the two
        // points, plus half a pixel of tolerance; vertically it stays within the span.
        EXPECT_GE(child->position().x, std::min(a.x, b.x) - 100.5f);
        EXPECT_LE(child->position().x, std::max(a.x, b.x) + 99.5f);
        EXPECT_GE(child->position().y, std::min(a.y, b.y) - 0.5f);
        EXPECT_LE(child->position().y, std::max(a.y, b.y) + 0.5f);
    }

    // Scale-in 0.25 s, at most 0.3 s of delay, 0.4 s of flight: all gone within a second.
    world.Frames(15);  // 0.25 s: no icon has set off yet
    EXPECT_TRUE(world.haptics->played().empty());
    // Sixty frames in all make one second at 60 frames per second, while the slowest icon needs
    // 0.25 + 0.3 + 0.4 = 0.95 s. Each icon gives one light tap, none of them in the first 0.25 s.
    world.Frames(45);
    EXPECT_EQ(world.FlyingIcons(), 0);
    EXPECT_EQ(world.haptics->played(), std::vector<std::string>(static_cast<std::size_t>(c.icons), "light"));
}

// Covers nothing to sell, fewer than ten, far more than ten, and a negative amount.
INSTANTIATE_TEST_SUITE_P(Amounts, SellMusclesTest,
                         ::testing::Values(SaleCase{0, 0}, SaleCase{3, 3}, SaleCase{250, 10},
                                           SaleCase{-5, 0}));

TEST_F(GameManagerTest, IconsEndTheirFlightAtTheMoneyCounterAndTwoSalesFlyIndependently) {
    GameWorld world(std::make_shared<KeyValueStore>());
    world.Frames(1);
    world.character().SetMuscle(3);
    world.game->SellMuscles();
    // Even an icon without delay needs 0.65 s, so the first three are still on their way when the
    // second sale adds three more.
    world.Frames(18);  // 0.3 s
    world.character().SetMuscle(3);
    world.game->SellMuscles();
    EXPECT_EQ(world.FlyingIcons(), 6);
    EXPECT_EQ(world.game->TotalCurrency(), 6);

    // In its last frame an icon is all but on the counter, at full size.
    std::vector<Vector3> lastPositions;
    std::vector<Vector3> lastScales;
    // Positions are recorded before each frame, so the final entry shows an icon just before it
    // disappears. Seventy frames, about 1.17 s, outlast the slowest icon of the second sale.
    for (int frame = 0; frame < 70; ++frame) {
        for (Transform* child : world.canvas->transform().children()) {
            // Inactive objects and world.moneyRef itself are left out, so only icons in flight are
            // recorded.
            if (child->gameObject().name == "MoneyRef" && child->gameObject().activeSelf() &&
                &child->gameObject() != &world.moneyRef->gameObject()) {
                lastPositions.push_back(child->position());
                lastScales.push_back(child->localScale());
            }
        }
        world.Frames(1);
    }
    EXPECT_EQ(world.FlyingIcons(), 0);
    EXPECT_EQ(world.haptics->played().size(), 6u);
    ASSERT_FALSE(lastPositions.empty());
    EXPECT_NEAR(lastPositions.back().x, 900, 5);
    EXPECT_NEAR(lastPositions.back().y, 1800, 5);
    EXPECT_EQ(lastScales.back(), (Vector3{1.5f, 1.5f, 1.5f}));
}

TEST_F(GameManagerTest, SkyRampsAtStartAndLerpOnlyWhenTheWholeHeightChanges) {
    GameWorld world(std::make_shared<KeyValueStore>());
    world.Frames(1);
    Material& sky = *RenderSettings::Of(world.runtime).skybox;
    ASSERT_NE(sky.GetTexture("_Ramp"), nullptr);
    ASSERT_NE(sky.GetTexture("_Ramp2"), nullptr);
    EXPECT_EQ(sky.GetTexture("_Ramp")->width(), 256);
    EXPECT_EQ(sky.GetTexture("_Ramp")->GetPixel(0, 0), Color::red());
    EXPECT_EQ(sky.GetTexture("_Ramp2")->GetPixel(255, 0), Color::blue());

    // Moves the character so that its head top is at y for the manager's next look.
    CharacterController& character = world.character();
    // Shifts the whole character by the difference, since the head point's distance above the
    // character's origin is not known here.
    auto headAt = [&](float y) {
        const float now = character.CharacterHeadTopPoint->position().y;
        character.transform().SetPosition(character.transform().position() + Vector3{0, y - now, 0});
    };
    // A value the manager would not write for these heights, so finding it afterwards proves that
    // no write took place.
    constexpr float kUntouched = -42;
    std::vector<float> written;
    // At 3.2 the whole height becomes 3 and the ramp position is written from the unrounded
    // height, 3.2 / 1500. At 3.9 the whole height is still 3, so nothing is written; 4.0 crosses
    // to 4 and writes again.
    for (float y : {3.2f, 3.9f, 4.0f}) {
        sky.SetFloat("_Lerp", kUntouched);
        headAt(y);
        world.Frames(1);
        written.push_back(sky.GetFloat("_Lerp"));
    }
    EXPECT_NEAR(written[0], 3.2f / 1500, 1e-6);
    EXPECT_EQ(written[1], kUntouched);
    EXPECT_NEAR(written[2], 4.0f / 1500, 1e-6);
    EXPECT_EQ(world.game->lastHeight, 4);
}

// The remote number caps the width, with 720 when none is given, and the height follows in
// proportion: 2340 * 720 / 1080 = 1560. For 1441 by 2561 the height is 1919.4, cut to 1919. A cap
// at or above the width changes nothing, and other platforms keep their size.
TEST_F(GameManagerTest, AndroidResolutionCap) {
    struct Case {
        RuntimePlatform platform;
        int width, height;
        const char* remote;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, 1080, 2340, "{}", 720, 1560},
        {RuntimePlatform::Android, 1440, 2560, R"({"AndroidResolution": 1080})", 1080, 1920},
        {RuntimePlatform::Android, 1441, 2561, R"({"AndroidResolution": 1080})", 1080, 1919},  // truncated
        {RuntimePlatform::Android, 720, 1280, "{}", 720, 1280},
        {RuntimePlatform::Android, 1440, 2560, R"({"AndroidResolution": 1440})", 1440, 2560},
        {RuntimePlatform::Android, 1440, 2560, R"({"AndroidResolution": 2000})", 1440, 2560},
        {RuntimePlatform::Desktop, 1440, 2560, "{}", 1440, 2560},
        {RuntimePlatform::IPhone, 1170, 2532, "{}", 1170, 2532},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RemoteConfig::LoadFromText(c.remote));
        // A new runtime for each row, with the store, platform and screen size set first: no frame
        // runs, so the cap must take effect while the component is being added.
        Runtime runtime;
        runtime.Provide<KeyValueStore>(std::make_shared<KeyValueStore>());
        runtime.platform = c.platform;
        runtime.screenWidth = c.width;
        runtime.screenHeight = c.height;
        runtime.scene().CreateObject("GameManager")->AddComponent<GameManager>();
        EXPECT_EQ(runtime.screenWidth, c.expectedWidth) << c.width << " " << c.remote;
        EXPECT_EQ(runtime.screenHeight, c.expectedHeight) << c.width << " " << c.remote;
    }
}

TEST_F(GameManagerTest, SkipOffersAreReplacedRemotelyAndTakeTheSavedFlags) {
    ASSERT_TRUE(RemoteConfig::LoadFromText(R"({"ObjectSkipOffer": {"ObjectSkipOffers": [
        {"OfferNumber": 1, "ShowAfterItemUnlocked": "Dumbbell", "Timer": 30, "Unknown": 5},
        {"OfferNumber": 2, "ShowAfterItemUnlocked": "Kettlebell", "Timer": 60}]}})"));
    auto store = std::make_shared<KeyValueStore>();
    // Flags are matched by OfferNumber, not by position: number 2 stands second in both lists and
    // is marked, while the saved 9 has no partner and adds no offer. Number 1 has no saved flag
    // and stays unoffered.
    store->SetString(
        "ObjectSkipOffers",
        R"({"ObjectSkipOffers": [{"OfferNumber": 9, "offered": true}, {"OfferNumber": 2, "offered": true}]})");
    GameWorld world(store);
    const auto& offers = world.game->ObjectSkipOffers;
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].ShowAfterItemUnlocked, "Dumbbell");
    EXPECT_FALSE(offers[0].offered);
    EXPECT_EQ(offers[1].Timer, 60);
    EXPECT_TRUE(offers[1].offered);
}

TEST_F(GameManagerTest, SecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    GameWorld world(std::make_shared<KeyValueStore>());
    Ref<GameManager> second =
        world.runtime.scene().CreateObject("GameManager 2")->AddComponent<GameManager>();
    // Checked before and after the frame: the newcomer must not take over the instance even
    // briefly, and it is gone only once the frame has run.
    EXPECT_EQ(GameManager::instance.Get(), world.game);
    world.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameManager::instance.Get(), world.game);
}

TEST_F(GameManagerTest, ASaleTellsTheScreensWhatHappenedAndRunsTheSameWithoutThem) {
    GameWorld world(std::make_shared<KeyValueStore>(),
                    GameWorldOptions{.withHud = false, .initialMoney = 5, .culture = nullptr});
    world.Frames(1);
    GameManager& game = *world.game;
    CharacterController& character = world.character();
    std::vector<std::string> heard;
    // The listeners write into one list, so the order across the three actions can be compared,
    // and they note the muscle held at that moment.
    game.MoneyChangedAction += [&](double money) { heard.push_back("money " + std::to_string(int(money))); };
    game.MuscleSoldAction += [&](std::int32_t muscle) {
        heard.push_back("sold " + std::to_string(muscle) + " holding " + std::to_string(character.Muscle()));
    };
    game.SellButtonAction += [&] { heard.push_back("after, holding " + std::to_string(character.Muscle())); };
    character.SetMuscle(12);
    game.SellMuscles();
    // The money rises first, 5 + 12 = 17. The sold action still sees the 12 muscle in hand, and
    // the last action comes after it has dropped to 0.
    EXPECT_EQ(heard, (std::vector<std::string>{"money 17", "sold 12 holding 12", "after, holding 0"}));
    EXPECT_EQ(game.TotalCurrency(), 17);
    // A refused spend changes no money, so it tells no one.
    heard.clear();
    EXPECT_FALSE(game.TrySpend(18));
    EXPECT_TRUE(heard.empty());
}

// The product is cut toward zero, not rounded down: 7 * 1.5 = 10.5 gives 10, and 7 * -1.5 gives
// -10, not -11. A product too large for the integer stops at its maximum, and NaN gives 0.
TEST_F(GameManagerTest, MuscleGainUsesThePlayersMultiplier) {
    GameWorld world(std::make_shared<KeyValueStore>());
    world.Frames(1);
    world.character().MuscleMultiplier = 1.5f;
    // A cast to a reference throws when the item is of another type, so the test cannot go on with
    // a wrong object.
    auto& kettlebell = dynamic_cast<LiftObjectData&>(*world.weight->items[1]);
    EXPECT_EQ(kettlebell.GetMuscleGain(), 4);  // 4.5 truncated
    EXPECT_EQ(kettlebell.ShopDescription(), "Muscle Gain 4");
    kettlebell.MuscleGain = 7;
    EXPECT_EQ(kettlebell.GetMuscleGain(), 10);
    // The given multiplier, whatever the player's; the product stays inside int32.
    EXPECT_EQ(kettlebell.GetMuscleGain(2.0f), 14);
    EXPECT_EQ(kettlebell.GetMuscleGain(-1.5f), -10);
    EXPECT_EQ(kettlebell.GetMuscleGain(1e30f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(kettlebell.GetMuscleGain(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace bq
