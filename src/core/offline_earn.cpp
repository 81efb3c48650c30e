#include "core/offline_earn.h"

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"

namespace bq {

void WriteJsonMembers(JsonObjectWriter& writer, const OfflineEarn& record) {
    writer.Write("closeTime", record.closeTime);
    writer.Write("maxMinute", record.maxMinute);
    writer.Write("closeObjectMuscule", record.closeObjectMuscule);
    writer.Write("closeIdleLiftTimer", record.closeIdleLiftTimer);
}

void ReadJsonMembers(JsonObjectReader& reader, OfflineEarn& record) {
    reader.Read("closeTime", record.closeTime);
    reader.Read("maxMinute", record.maxMinute);
    reader.Read("closeObjectMuscule", record.closeObjectMuscule);
    reader.Read("closeIdleLiftTimer", record.closeIdleLiftTimer);
}

}  // namespace bq
