/*
 * Checks how skip offers are read from skip_offers.json. The shipped offers must load without
 * errors, and an offer with a mistake must be reported and dropped while the good one before it
 * stays. Each test gets a temporary copy of the assets folder, made before it runs and deleted
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/game_assets.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets with skip_offers.json replaced.
class SkipOfferAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears what an interrupted run may have left. Without an overwrite option the copy below
        // fails on files that already exist.
        fs::remove_all(dir);
        fs::copy(BQ_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    GameAssets LoadWith(const std::string& offers) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / "skip_offers.json") << R"({"ObjectSkipOffers": [)" + offers + "]}";
        return GameAssets::Load(dir);
    }
    fs::path dir =
        fs::temp_directory_path() /
        (std::string("bq_skip_assets_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(SkipOfferAssetsTest, ShippedOffersLoadInOrder) {
    const GameAssets assets = GameAssets::Load(BQ_SOURCE_ASSETS_DIR);
    EXPECT_TRUE(assets.errors.empty());
    ASSERT_FALSE(assets.skipOffers.empty());
    EXPECT_EQ(assets.skipOffers[0].ShowAfterItemUnlocked, "Kettlebell");
    EXPECT_EQ(assets.skipOffers[0].Timer, 65.0f);
    EXPECT_FALSE(assets.skipOffers[0].MoneyHalvedToNextObject);
}

TEST_F(SkipOfferAssetsTest, OffersThatCannotBeMadeAreNamedAndLeftOut) {
    struct Case {
        std::string offer, expected;
    };
    // Each offer breaks a single rule, because the loop expects exactly one error. The third, for
    // example, is valid except that it repeats OfferNumber 1.
    const Case cases[] = {
        {R"({"OfferNumber": 2, "ShowAfterItemUnlocked": "Feather", "Timer": 5})", "\"Feather\" is no weight"},
        // The second-to-last weight has only one after it.
        {R"({"OfferNumber": 2, "ShowAfterItemUnlocked": "Blue Planet", "Timer": 5})",
         "needs two more weights after it"},
        {R"({"OfferNumber": 1, "ShowAfterItemUnlocked": "Kettlebell", "Timer": 5})",
         "is taken by an earlier offer"},
        {R"({"OfferNumber": 2, "ShowAfterItemUnlocked": "Kettlebell", "Timer": -1})", "\"Timer\""},
        {R"({"OfferNumber": 2, "ShowAfterItemUnlocked": "Kettlebell", "Timer": 5, "MoneyHalvedToNextObject": 1})",
         "must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A good offer goes first at index 0 and the case's offer lands at index 1, hence
        // ObjectSkipOffers[1] in the expected message.
        const GameAssets assets =
            LoadWith(R"({"OfferNumber": 1, "ShowAfterItemUnlocked": "Iron Plate", "Timer": 5}, )" + c.offer);
        ASSERT_EQ(assets.errors.size(), 1u);
        EXPECT_NE(assets.errors[0].find("skip_offers.json: ObjectSkipOffers[1]"), std::string::npos)
            << assets.errors[0];
        EXPECT_NE(assets.errors[0].find(c.expected), std::string::npos) << assets.errors[0];
        ASSERT_EQ(assets.skipOffers.size(), 1u);
        EXPECT_EQ(assets.skipOffers[0].ShowAfterItemUnlocked, "Iron Plate");
    }
}

}  // namespace
}  // namespace bq
