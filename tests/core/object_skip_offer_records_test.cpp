/*
 * Writes a record with two offers as indented JSON, compares the text character for character,
 * then parses that text and expects an equal record.
 */
#include "core/object_skip_offer_records.h"

#include <gtest/gtest.h>

#include "platform/json/json_record.h"

namespace bq {
namespace {

TEST(ObjectSkipOfferRemote, IndentedSaveWithEveryOfferField) {
    ObjectSkipOfferRemote offers;
    // The offers differ in every field and have opposite flags, so a swapped field or element
    // shows up in the text.
    offers.ObjectSkipOffers = {{1, "Dumbbell", 30.0f, true, false}, {2, "Kettlebell", 0.5f, false, true}};
    const std::string text = ToJson(offers, JsonWriteSettings{.indented = true});
    EXPECT_EQ(text, R"({
  "ObjectSkipOffers": [
    {
      "OfferNumber": 1,
      "ShowAfterItemUnlocked": "Dumbbell",
      "Timer": 30.0,
      "MoneyHalvedToNextObject": true,
      "offered": false
    },
    {
      "OfferNumber": 2,
      "ShowAfterItemUnlocked": "Kettlebell",
      "Timer": 0.5,
      "MoneyHalvedToNextObject": false,
      "offered": true
    }
  ]
})");
    const JsonResult<ObjectSkipOfferRemote> back = FromJson<ObjectSkipOfferRemote>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, offers);
}

}  // namespace
}  // namespace bq
