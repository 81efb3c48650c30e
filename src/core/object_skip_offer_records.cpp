#include "core/object_skip_offer_records.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void ObjectSkipOfferDataMembers(Io& io, Record& record) {
    io.Field("OfferNumber", record.OfferNumber);
    io.Field("ShowAfterItemUnlocked", record.ShowAfterItemUnlocked);
    io.Field("Timer", record.Timer);
    io.Field("MoneyHalvedToNextObject", record.MoneyHalvedToNextObject);
    io.Field("offered", record.offered);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferData& record) {
    ObjectSkipOfferDataMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferData& record) {
    ObjectSkipOfferDataMembers(reader, record);
}

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void ObjectSkipOfferRemoteMembers(Io& io, Record& record) {
    io.Field("ObjectSkipOffers", record.ObjectSkipOffers);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const ObjectSkipOfferRemote& record) {
    ObjectSkipOfferRemoteMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, ObjectSkipOfferRemote& record) {
    ObjectSkipOfferRemoteMembers(reader, record);
}

}  // namespace bq
