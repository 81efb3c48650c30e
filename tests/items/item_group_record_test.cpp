/*
 * Pins the JSON form of an item group in both directions: ItemGroupToJson writes a group name, a
 * list and a selected item, and ItemGroupFromJson turns such text back into a record. Whether an
 * item's kind survives depends on two separate settings, writeTypeTags for the writer and
 * honourTypeTags for the reader. With neither, as in the save tests, entries come back as base
 * items; with both, a written weight comes back as a weight. Layout, key order and error wording
 * are compared as exact text, so a change to any of them fails here.
 */
#include "items/item_group_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bq {
namespace {

// Name and Id get different values, "Dumbbell(Clone)" against "Dumbbell", so a swap of the two
// keys shows. The non-zero index would appear in the exact texts below if the writer began to
// store it.
std::shared_ptr<LiftObjectData> Weight(const char* id, bool unlocked, int cost, int gain) {
    auto item = std::make_shared<LiftObjectData>();
    item->name = std::string(id) + "(Clone)";
    item->Id = id;
    item->Unlocked = unlocked;
    item->Cost = cost;
    item->MuscleGain = gain;
    item->index = 9;  // never stored
    return item;
}

// The whole text is compared, so key order counts: the kind's own member, MuscleGain or
// MaxMuscleCapacity, sits between Cost and name. A weight is recognised through a list of base
// pointers, without any tag being written.
TEST(ItemGroupRecord, GroupSaveIsIndentedWithEachEntrysKindMembersAndNoTypeTags) {
    const std::vector<std::shared_ptr<Unlockable>> items = {Weight("Dumbbell", true, 0, 1),
                                                            Weight("Kettlebell", false, 50, 3)};
    // The selected item is written out in full a second time, not as an Id or a position in the
    // list.
    const std::string text =
        ItemGroupToJson("Weight", items, items[0].get(), JsonWriteSettings{.indented = true});
    EXPECT_EQ(text, R"j({
  "ItemGroupName": "Weight",
  "items": [
    {
      "Id": "Dumbbell",
      "Unlocked": true,
      "Cost": 0,
      "MuscleGain": 1,
      "name": "Dumbbell(Clone)",
      "hideFlags": 0
    },
    {
      "Id": "Kettlebell",
      "Unlocked": false,
      "Cost": 50,
      "MuscleGain": 3,
      "name": "Kettlebell(Clone)",
      "hideFlags": 0
    }
  ],
  "SellectedItem": {
    "Id": "Dumbbell",
    "Unlocked": true,
    "Cost": 0,
    "MuscleGain": 1,
    "name": "Dumbbell(Clone)",
    "hideFlags": 0
  }
})j");

    // The writer also takes a list of plain const pointers. Members left unset are still written
    // with their defaults, and a null selection becomes a JSON null, not a missing key.
    GeneticItemData gene;
    gene.Id = "Gene";
    gene.MaxMuscleCapacity = 500;
    const std::vector<const Unlockable*> genetic = {&gene};
    EXPECT_EQ(ItemGroupToJson("Genetic", genetic, nullptr, JsonWriteSettings{}),
              R"j({"ItemGroupName":"Genetic","items":[{"Id":"Gene","Unlocked":false,"Cost":0,)j"
              R"j("MaxMuscleCapacity":500,"name":"","hideFlags":0}],"SellectedItem":null})j");
}

// A save carries ownership, price and identity back, but not the kind, so code that loads one has
// to find MuscleGain elsewhere.
TEST(ItemGroupRecord, GroupSaveReadsBackAsBaseItems) {
    const std::vector<std::shared_ptr<Unlockable>> items = {Weight("Dumbbell", true, 0, 1),
                                                            Weight("Kettlebell", true, 50, 3)};
    const std::string text =
        ItemGroupToJson("Weight", items, items[1].get(), JsonWriteSettings{.indented = true});
    const JsonResult<ItemGroupRecord> read = ItemGroupFromJson(text, JsonReadSettings{});
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->ItemGroupName, "Weight");
    // Fatal on purpose: the next lines index the list and would run past its end if an entry were
    // lost.
    ASSERT_EQ(read->items.size(), 2u);
    EXPECT_EQ(read->items[1]->Id, "Kettlebell");
    EXPECT_TRUE(read->items[1]->Unlocked);
    EXPECT_EQ(read->items[1]->Cost, 50);
    EXPECT_EQ(read->items[1]->name, "Kettlebell(Clone)");
    EXPECT_EQ(dynamic_cast<const LiftObjectData*>(read->items[1].get()), nullptr);
    ASSERT_NE(read->SellectedItem, nullptr);
    EXPECT_EQ(read->SellectedItem->Id, "Kettlebell");

    // A null entry is dropped instead of being kept as a null pointer, so this one-entry list
    // reads as empty. A null selection is a valid result, not an error.
    const JsonResult<ItemGroupRecord> none = ItemGroupFromJson(
        R"j({"ItemGroupName":"Genetic","items":[null],"SellectedItem":null})j", JsonReadSettings{});
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_TRUE(none->items.empty());
    EXPECT_EQ(none->SellectedItem, nullptr);
}

// Spaces around the tag's parts, the letter case of the assembly name and trailing version parts
// make no difference. The untagged entry keeps its place, so all four entries are read.
TEST(ItemGroupRecord, RemoteValueKeepsTheKindItsTypeTagNames) {
    // As designers paste it: tags with spaces and full assembly names, one entry untagged.
    const char* remote = R"j({
        "ItemGroupName": "Weight",
        "items": [
            {"$type": "LiftObjectData, Assembly-CSharp", "Id": "Kettlebell", "Cost": 80, "MuscleGain": 4},
            {"Id": "Untagged", "Cost": 1, "MuscleGain": 1},
            {"$type": " LiftObjectData ,assembly-csharp, Version=0.0.0.0, Culture=neutral", "Id": "Barbell",
             "Cost": 200, "MuscleGain": 9},
            {"$type": "GeneticItemData, Assembly-CSharp", "Id": "Gene", "MaxMuscleCapacity": 5}
        ],
        "SellectedItem": null
    })j";
    const JsonResult<ItemGroupRecord> read =
        ItemGroupFromJson(remote, JsonReadSettings{.honourTypeTags = true});
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read->items.size(), 4u);
    const auto* kettlebell = dynamic_cast<const LiftObjectData*>(read->items[0].get());
    ASSERT_NE(kettlebell, nullptr);
    EXPECT_EQ(kettlebell->Id, "Kettlebell");
    EXPECT_EQ(kettlebell->Cost, 80);
    EXPECT_EQ(kettlebell->MuscleGain, 4);
    // The kind comes from the tag alone: this entry has a MuscleGain and still becomes a base
    // item.
    EXPECT_EQ(dynamic_cast<const LiftObjectData*>(read->items[1].get()), nullptr);
    const auto* barbell = dynamic_cast<const LiftObjectData*>(read->items[2].get());
    ASSERT_NE(barbell, nullptr);
    EXPECT_EQ(barbell->MuscleGain, 9);
    const auto* gene = dynamic_cast<const GeneticItemData*>(read->items[3].get());
    ASSERT_NE(gene, nullptr);
    EXPECT_EQ(gene->MaxMuscleCapacity, 5);

    // Without honouring tags the same text gives base items only.
    const JsonResult<ItemGroupRecord> plain = ItemGroupFromJson(remote, JsonReadSettings{});
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(dynamic_cast<const LiftObjectData*>(plain->items[0].get()), nullptr);
}

// Closes the loop between the two tag settings: what the writer produces has to be a form the
// reader accepts.
TEST(ItemGroupRecord, RemoteValueWrittenWithTagsReadsBackAsTheSameKinds) {
    const std::vector<std::shared_ptr<Unlockable>> items = {Weight("Dumbbell", false, 10, 2)};
    const std::string text =
        ItemGroupToJson("Weight", items, nullptr, JsonWriteSettings{.writeTypeTags = true});
    // Finding the text at position 0 makes this a prefix check: "$type" has to come before the
    // entry's other members, while the rest of the text stays free.
    EXPECT_EQ(
        text.find(R"j({"ItemGroupName":"Weight","items":[{"$type":"LiftObjectData, Assembly-CSharp","Id":)j"),
        0u)
        << text;
    const JsonResult<ItemGroupRecord> read =
        ItemGroupFromJson(text, JsonReadSettings{.honourTypeTags = true});
    ASSERT_TRUE(read.ok()) << read.error();
    const auto* weight = dynamic_cast<const LiftObjectData*>(read->items.at(0).get());
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->Cost, 10);
    EXPECT_EQ(weight->MuscleGain, 2);
}

// One bad entry fails the whole read instead of being skipped. The type name is matched with its
// letter case and needs an assembly name after it, unlike the looser matching of the assembly
// part.
TEST(ItemGroupRecord, ATagThatNamesNoItemRecordFailsTheRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error gives the path to the value, with list positions counted from zero, then what was
    // expected and what was found. The MuscleGain case shows that a good tag does not excuse a
    // fraction where a whole number belongs.
    const Case cases[] = {
        {R"j({"items":[{"$type":"LiftObject, Assembly-CSharp","Id":"A"}]})j",
         "items[0].$type: expected the type tag of an item record, found text \"LiftObject, "
         "Assembly-CSharp\""},
        {R"j({"items":[{"$type":"LiftObjectData","Id":"A"}]})j",
         "items[0].$type: expected the type tag of an item record, found text \"LiftObjectData\""},
        {R"j({"items":[{"$type":"liftobjectdata, Assembly-CSharp"}]})j",
         "items[0].$type: expected the type tag of an item record, found text \"liftobjectdata, "
         "Assembly-CSharp\""},
        {R"j({"items":[{"$type":3}]})j", "items[0].$type: expected the type tag of an item record, found 3"},
        {R"j({"items":[{"$type":"LiftObjectData, Assembly-CSharp","MuscleGain":1.5}]})j",
         "items[0].MuscleGain: expected a 32-bit integer, found 1.5"},
        {R"j({"items":{}})j", "items: expected a list of items, found an object"},
        {R"j({"items":[], "SellectedItem": 4})j", "SellectedItem: expected an object, found 4"},
    };
    for (const Case& c : cases) {
        const JsonResult<ItemGroupRecord> read =
            ItemGroupFromJson(c.text, JsonReadSettings{.honourTypeTags = true});
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(read.error(), c.error);
    }
    // For text that is not complete JSON only the failure is checked, not its wording.
    EXPECT_FALSE(ItemGroupFromJson("{\"items\": [", JsonReadSettings{}).ok());
}

}  // namespace
}  // namespace bq
