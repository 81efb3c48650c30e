#pragma once
// Writing one record as a JSON object. A record type provides
//     void WriteJsonMembers(JsonObjectWriter& writer, const Record& record);
// which writes its stored fields in declaration order; ToJson (json_record.h) does the rest.
// A record lists its members once, for this writer and the reader alike, through Field:
//     template <class Io, class R> void Members(Io& io, R& r) { io.Field("Id", r.Id); ... }
//     void WriteJsonMembers(JsonObjectWriter& w, const Record& r) { Members(w, r); }
//     void ReadJsonMembers(JsonObjectReader& r, Record& record) { Members(r, record); }

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/json_settings.h"
#include "platform/runtime/date_time_offset.h"

namespace bq {

// Builds one JSON object member by member, in the order the members are written.
class JsonObjectWriter {
  public:
    // `path` names the object in log lines ("upgrades[2]"); empty for a top-level record.
    explicit JsonObjectWriter(const JsonWriteSettings& settings = {}, std::string path = {});

    void Write(std::string_view name, std::int32_t value);
    // Written as the float's shortest round-trip decimal (0.1f as 0.1). A NaN or an infinity
    // cannot be read back as a number: it is logged and written as 0.
    void Write(std::string_view name, float value);
    // Same rule for a double: shortest round-trip decimal, non-finite values written as 0.
    void Write(std::string_view name, double value);
    void Write(std::string_view name, bool value);
    void Write(std::string_view name, std::string_view value);
    void Write(std::string_view name, const char* value) { Write(name, std::string_view(value)); }
    void Write(std::string_view name, const std::string& value) { Write(name, std::string_view(value)); }
    void Write(std::string_view name, const std::vector<std::int32_t>& values);
    void Write(std::string_view name, const std::vector<float>& values);
    // ISO 8601 local time with its UTC offset ("2026-12-23T14:00:00.1234567+01:00").
    void Write(std::string_view name, const DateTimeOffset& value);

    // Enumerations are written as their integer values.
    template <class E>
    requires std::is_enum_v<E>
    void Write(std::string_view name, E value) { Write(name, static_cast<std::int32_t>(value)); }

    void WriteNull(std::string_view name);

    // A nested record, through its WriteJsonMembers.
    template <class T>
    void WriteObject(std::string_view name, const T& record) {
        JsonObjectWriter child(settings_, ChildPath(name));
        WriteJsonMembers(child, record);
        WriteValue(name, child.Take());
    }

    // A list of records, each through its WriteJsonMembers.
    template <class T>
    void WriteObjectList(std::string_view name, const std::vector<T>& records) {
        JsonOrdered array = JsonOrdered::array();
        for (std::size_t i = 0; i < records.size(); ++i) {
            JsonObjectWriter child(settings_, ElementPath(name, i));
            WriteJsonMembers(child, records[i]);
            array.push_back(child.Take());
        }
        WriteValue(name, std::move(array));
    }

    // One member of a record's member list (the header's example): a value through Write, a
    // list of records through WriteObjectList.
    template <class T>
    void Field(std::string_view name, const T& value) {
        Write(name, value);
    }
    template <class T>
    requires(!std::is_arithmetic_v<T>) void Field(std::string_view name, const std::vector<T>& records) {
        WriteObjectList(name, records);
    }

    // A member already built (custom lists, polymorphic entries).
    void WriteValue(std::string_view name, JsonOrdered value);

    const JsonWriteSettings& settings() const { return settings_; }
    // "parent.name", for children's log lines.
    std::string ChildPath(std::string_view name) const;
    // "parent.name[i]".
    std::string ElementPath(std::string_view name, std::size_t index) const;

    // The object written so far; the writer is empty afterwards.
    JsonOrdered Take();
    // The object as text, compact or indented as the settings say.
    std::string Dump() const;

    // The JSON number for a float: the float's shortest decimal, or 0 (logged) when not finite.
    static JsonOrdered FloatValue(float value, std::string_view path);
    static JsonOrdered DoubleValue(double value, std::string_view path);
    // Text of any value with the writer's settings (invalid UTF-8 is replaced, never thrown).
    static std::string DumpValue(const JsonOrdered& value, const JsonWriteSettings& settings);

  private:
    JsonWriteSettings settings_;
    std::string path_;
    JsonOrdered object_ = JsonOrdered::object();
};

}  // namespace bq
