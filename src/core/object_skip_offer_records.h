#pragma once
// The object skip offer records: one offer, and the offer list as saved and as sent remotely.

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

class JsonObjectReader;
class JsonObjectWriter;

// One skip offer: which weight triggers it, when, and whether it was made. `GameManager`
// names it `ObjectSkipOfferData`.
struct ObjectSkipOfferData {
    std::int32_t OfferNumber = 0;          // identity; saved flags match by it
    std::string ShowAfterItemUnlocked;     // Id of the trigger weight
    float Timer = 0;                       // seconds to wait after the trigger weight is unlocked
    bool MoneyHalvedToNextObject = false;  // may come early at half the offered weight's price
    bool offered = false;                  // made or used up; never made again

    bool operator==(const ObjectSkipOfferData&) const = default;
};

// The offer list: the remote "ObjectSkipOffer" value and the saved "ObjectSkipOffers".
struct ObjectSkipOfferRemote {
    std::vector<ObjectSkipOfferData> ObjectSkipOffers;

    bool operator==(const ObjectSkipOfferRemote&) const = default;
};

void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferData& record);
void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferData& record);
void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferRemote& record);
void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferRemote& record);

}  // namespace bq
