#include "core/object_skip_offer_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferData& record) {
    writer.Write("OfferNumber", record.OfferNumber);
    writer.Write("ShowAfterItemUnlocked", record.ShowAfterItemUnlocked);
    writer.Write("Timer", record.Timer);
    writer.Write("MoneyHalvedToNextObject", record.MoneyHalvedToNextObject);
    writer.Write("offered", record.offered);
}

void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferData& record) {
    reader.Read("OfferNumber", record.OfferNumber);
    reader.Read("ShowAfterItemUnlocked", record.ShowAfterItemUnlocked);
    reader.Read("Timer", record.Timer);
    reader.Read("MoneyHalvedToNextObject", record.MoneyHalvedToNextObject);
    reader.Read("offered", record.offered);
}

void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferRemote& record) {
    writer.WriteObjectList("ObjectSkipOffers", record.ObjectSkipOffers);
}

void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferRemote& record) {
    reader.ReadObjectList("ObjectSkipOffers", record.ObjectSkipOffers);
}

}  // namespace bq
