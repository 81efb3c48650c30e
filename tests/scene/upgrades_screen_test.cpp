/*
 * Drives the upgrades page, where each row shows an upgrade's values and price and can raise its
 * level for money or for a rewarded ad. The tests set the money, the player's level or the upgrade
 * models directly, let a frame pass so that the rows and the badge on the open button catch up,
 * and then press a control or call the row. Results are read from the models, the saved record,
 * the haptic and analytics recorders and the text dump.
 */
#include "scene/upgrades_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "scene/game_scene_fixture.h"
#include "ui/buy_button.h"
#include "ui/upgrade.h"
#include "ui/upgrades_open_button.h"
#include "ui/upgrades_page.h"

namespace bq {
namespace {

class UpgradesScreenTest : public testing::GameSceneTest {
  protected:
    void Open() {
        // ASSERT_TRUE can only be used in a function that returns void. A failure here ends Open,
        // not the test that called it.
        ASSERT_TRUE(Press("upgrades.open"));
        Frames(1);
    }
    // Includes inactive rows in the search. A wrong name throws, which the test framework reports
    // as a failure, so callers get a plain reference without a null check.
    Upgrade& Row(const std::string& name) {
        for (Upgrade* row : runtime().scene().FindObjectsOfType<Upgrade>(true)) {
            if (row->UpgradeName == name) return *row;
        }
        throw std::runtime_error("no row " + name);
    }
    // Returns the player's live object, not a copy. Levels set through it reach the game, and
    // purchases made in the game show up in it.
    CharacterController::Upgrade& Model(const std::string& name) {
        for (const auto& upgrade : player().upgrades) {
            if (upgrade->UpgradeName == name) return *upgrade;
        }
        throw std::runtime_error("no upgrade " + name);
    }
    UpgradesOpenButton& Badge() { return *runtime().scene().FindObjectOfType<UpgradesOpenButton>(true); }
};

TEST_F(UpgradesScreenTest, RowsShowValuesAndBuyWithExactlyThePrice) {
    StartPlaying();
    Open();
    const auto rows = Dump()["texts"]["Upgrade"];
    ASSERT_EQ(rows.size(), player().upgrades.size());
    EXPECT_EQ(rows[0]["UpgradeNameText"], "Lift Speed");
    CharacterController::Upgrade& speed = Model("Lift Speed");
    // Compares addresses: the row has to work on the player's own upgrade, or a purchase would
    // change something else.
    EXPECT_EQ(Row("Lift Speed").connectedUpgrade.get(), &speed);
    EXPECT_EQ(rows[0]["UgradeValue"], "1.00");
    EXPECT_EQ(rows[0]["UpgradeValueNext"], "0.97");
    EXPECT_EQ(rows[0]["CostText"], std::to_string(speed.Cost()));

    // The price is kept in a variable because Cost() depends on the level and changes with the
    // purchase.
    const int cost = speed.Cost();
    game().SetTotalCurrency(cost - 1);
    Frames(1);
    EXPECT_FALSE(Enabled("upgrade.buy:Lift Speed"));
    game().SetTotalCurrency(cost);
    Frames(1);
    haptics->Clear();
    analytics->Clear();
    ASSERT_TRUE(Press("upgrade.buy:Lift Speed"));
    // The money was set to exactly the price, so 0 shows that it was taken in full and only once.
    EXPECT_EQ(game().TotalCurrency(), 0);
    EXPECT_EQ(speed.UpgradeLevel, 1);
    EXPECT_EQ(haptics->Take(), std::vector<std::string>{"success"});
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Upgrade_Lift Speed"});
    EXPECT_NE(store().GetString("Upgrades").find("\"UpgradeLevel\":1"), std::string::npos);
}

TEST_F(UpgradesScreenTest, TheLastLevelShowsTheMaximumMarkerInsteadOfTheButtons) {
    StartPlaying();
    CharacterController::Upgrade& earning = Model("Earning");
    // Starts one level below the top so that a single purchase reaches it. The level is set before
    // Cost() is read, which makes the money match the price of that last step.
    earning.UpgradeLevel = earning.MaxLevel - 1;
    game().SetTotalCurrency(earning.Cost());
    Open();
    Upgrade& row = Row("Earning");
    EXPECT_FALSE(row.Max->activeSelf());
    ASSERT_TRUE(Press("upgrade.buy:Earning"));
    EXPECT_EQ(earning.UpgradeLevel, earning.MaxLevel);
    Frames(1);
    EXPECT_TRUE(row.Max->activeSelf());
    EXPECT_FALSE(Shown("upgrade.buy:Earning"));
    EXPECT_FALSE(Shown("upgrade.rewarded:Earning"));
    // At the starting level the rewarded buttons are not shown anyway, so the flag itself is
    // checked here. The checks at level 3 below show that it outranks the level rule.
    EXPECT_TRUE(row.RewardedButton->hide);
    EXPECT_EQ(row.CurrentValueHolder->transform().localPosition(),
              row.CurrentValueMaxHolder->transform().localPosition());
    // The HUD's level rule keeps the hidden button hidden even where it would show the others.
    ReachLevel(3);
    Frames(1);
    EXPECT_FALSE(Shown("upgrade.rewarded:Earning"));
    EXPECT_TRUE(Shown("upgrade.rewarded:Lift Speed"));
}

TEST_F(UpgradesScreenTest, RewardedRowButtonsFollowTheHudsLevelRule) {
    StartPlaying();
    Open();
    EXPECT_FALSE(Shown("upgrade.rewarded:Lift Speed"));
    ReachLevel(3);
    Frames(1);
    EXPECT_TRUE(Shown("upgrade.rewarded:Lift Speed"));
}

TEST_F(UpgradesScreenTest, EveryPressIsReportedAtOnceWhateverItsOutcome) {
    StartPlaying();
    Open();
    // The row's method is called directly because the buy button is disabled without enough money
    // and the rewarded button is hidden at this level.
    Upgrade& row = Row("Offline Income");
    CharacterController::Upgrade& offline = Model("Offline Income");
    analytics->Clear();
    haptics->Clear();
    // Too little money: reported, nothing else.
    row.UpgradeNow(false);
    // Reading the names also has to empty the recorder, since the second press below again expects
    // a single event without a Clear() in between.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Upgrade_Offline Income"});
    EXPECT_EQ(offline.UpgradeLevel, 0);
    EXPECT_TRUE(haptics->Take().empty());

    // Without a ready ad service the rewarded press fails at once: failure haptic, no level,
    // both buttons usable again, the upgrades saved.
    store().DeleteKey("Upgrades");
    row.UpgradeNow(true);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"Upgrade_Offline Income"});
    EXPECT_EQ(haptics->Take(), std::vector<std::string>{"failure"});
    EXPECT_EQ(offline.UpgradeLevel, 0);
    EXPECT_TRUE(row.BuyButton->button->interactable);
    // The key was deleted just before the press, so finding it again proves that the failed
    // attempt saved the upgrades.
    EXPECT_TRUE(store().HasKey("Upgrades"));

    // The debug pass grants the reward at once.
    SDKManager::instance->skipRewarded = true;
    row.UpgradeNow(true);
    EXPECT_EQ(offline.UpgradeLevel, 1);
    EXPECT_EQ(haptics->Take(), std::vector<std::string>{"success"});
}

TEST_F(UpgradesScreenTest, BadgeCountsTheAffordableUpgrades) {
    StartPlaying();
    std::vector<int> costs;
    // Sorted prices let the test pick an amount without naming upgrades. With money equal to
    // costs[1] the two cheapest are affordable and the third is not, so the badge shows 2.
    for (const auto& upgrade : player().upgrades) costs.push_back(upgrade->Cost());
    std::sort(costs.begin(), costs.end());
    ASSERT_EQ(costs.size(), 3u);
    ASSERT_LT(costs[1], costs[2]) << "the shipped prices leave the dearest upgrade out of reach";
    game().SetTotalCurrency(costs[1]);
    Frames(1);
    EXPECT_TRUE(Badge().Notifier->activeSelf());
    EXPECT_EQ(Dump()["texts"]["UpgradesOpenButton"]["NotifierText"], "2");

    // After buying the cheapest, whose next level costs more than the money left, one remains.
    Open();
    for (const auto& upgrade : player().upgrades) {
        // Finds the cheapest upgrade by its price. The break stops after one purchase, even if two
        // upgrades share that price.
        if (upgrade->Cost() != costs[0]) continue;
        ASSERT_TRUE(Press("upgrade.buy:" + upgrade->UpgradeName));
        // The raised price has to exceed costs[1]. Otherwise the upgrade just bought would still
        // be affordable with the money set below, and the badge would stay at 2.
        ASSERT_GT(upgrade->Cost(), costs[1]);
        break;
    }
    game().SetTotalCurrency(costs[1]);
    Frames(1);
    EXPECT_EQ(Dump()["texts"]["UpgradesOpenButton"]["NotifierText"], "1");
    game().SetTotalCurrency(0);
    Frames(1);
    EXPECT_FALSE(Badge().Notifier->activeSelf());
    // A hidden text drops out of the dump altogether, so the test looks for a missing key and not
    // for "0" or an empty string.
    EXPECT_FALSE(Dump()["texts"]["UpgradesOpenButton"].contains("NotifierText"));
}

TEST_F(UpgradesScreenTest, ClosingHidesThePageAndOpeningReportsEachTime) {
    StartPlaying();
    analytics->Clear();
    Open();
    ASSERT_TRUE(Press("upgrades.close"));
    // The argument true includes inactive objects; the page is hidden at this point and would not
    // be found without it.
    EXPECT_FALSE(runtime().scene().FindObjectOfType<UpgradesPage>(true)->gameObject().activeSelf());
    Open();
    // Two openings give two events, and the close between them adds none.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Upgrades_Page_Opened", "Upgrades_Page_Opened"}));
}

}  // namespace
}  // namespace bq
