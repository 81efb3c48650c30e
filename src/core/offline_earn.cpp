#include "core/offline_earn.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

namespace {

// The stored members, in order: one list for the writer and the reader.
template <class Io, class Record>
void OfflineEarnMembers(Io& io, Record& record) {
    io.Field("closeTime", record.closeTime);
    io.Field("maxMinute", record.maxMinute);
    io.Field("closeObjectMuscule", record.closeObjectMuscule);
    io.Field("closeIdleLiftTimer", record.closeIdleLiftTimer);
}

}  // namespace

void WriteJsonMembers(JsonObjectWriter& writer, const OfflineEarn& record) {
    OfflineEarnMembers(writer, record);
}
void ReadJsonMembers(JsonObjectReader& reader, OfflineEarn& record) {
    OfflineEarnMembers(reader, record);
}

}  // namespace bq
