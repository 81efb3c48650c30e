#pragma once
// Reading one record from a JSON object. A record type provides
//     void ReadJsonMembers(JsonObjectReader& reader, Record& record);
// which reads each stored field by name; FromJson (json_record.h) does the rest. The record's
// one member list serves both directions through Field (json_object_writer.h shows how).
//
// Every Read keeps the field's current value (the record's default) for a missing member and,
// when the settings ignore nulls, for a null one. A member of the wrong type fails the whole
// read with a message naming it: a double is never truncated into an int, a number never
// turned into text. After the first failure further reads change nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/json_settings.h"
#include "platform/runtime/date_time_offset.h"

namespace bq {

// Reads the members of one JSON object into a record, under the read settings of one call.
class JsonObjectReader {
  public:
    // `object` must outlive the reader; a value that is not an object fails the read.
    JsonObjectReader(const JsonTree& object, const JsonReadSettings& settings, std::string path = {});

    void Read(std::string_view name, std::int32_t& out);
    // Any JSON number that fits a 32-bit float.
    void Read(std::string_view name, float& out);
    void Read(std::string_view name, double& out);
    void Read(std::string_view name, bool& out);
    // A null string reads as empty text (unless nulls are ignored).
    void Read(std::string_view name, std::string& out);
    void Read(std::string_view name, std::vector<std::int32_t>& out);
    void Read(std::string_view name, std::vector<float>& out);
    // ISO 8601 text with a UTC offset (or "Z").
    void Read(std::string_view name, DateTimeOffset& out);

    // Enumerations are read from their integer values; any int32 is taken.
    template <class E>
    requires std::is_enum_v<E>
    void Read(std::string_view name, E& out) {
        std::int32_t raw = static_cast<std::int32_t>(out);
        Read(name, raw);
        if (ok()) out = static_cast<E>(raw);
    }

    // One member of a record's member list: a value through Read, a list of records through
    // ReadObjectList.
    template <class T>
    void Field(std::string_view name, T& value) {
        Read(name, value);
    }
    template <class T>
    requires(!std::is_arithmetic_v<T>) void Field(std::string_view name, std::vector<T>& records) {
        ReadObjectList(name, records);
    }

    // A nested record through its ReadJsonMembers; null resets it to a default record.
    template <class T>
    void ReadObject(std::string_view name, T& out) {
        const JsonTree* member = Member(name);
        if (member == nullptr) return;
        if (member->is_null()) {
            out = T{};
            return;
        }
        JsonObjectReader child(*member, *this, ChildPath(name));
        if (child.ok()) ReadJsonMembers(child, out);
        child.Finish();
    }

    // A list of records, each through its ReadJsonMembers, replacing `out`. Null entries are
    // skipped: a list entry that is no record contributes nothing.
    template <class T>
    void ReadObjectList(std::string_view name, std::vector<T>& out) {
        const JsonTree* member = Member(name);
        if (member == nullptr) return;
        if (member->is_null()) {
            out.clear();
            return;
        }
        if (!member->is_array()) {
            Mismatch(ChildPath(name), "a list", *member);
            return;
        }
        std::vector<T> records;
        records.reserve(member->size());
        for (std::size_t i = 0; i < member->size() && ok(); ++i) {
            const JsonTree& element = (*member)[i];
            if (element.is_null()) continue;
            JsonObjectReader child(element, *this, ElementPath(name, i));
            T record{};
            if (child.ok()) ReadJsonMembers(child, record);
            child.Finish();
            records.push_back(std::move(record));
        }
        if (ok()) out = std::move(records);
    }

    // The member to read, or nullptr when it is to be left alone (missing, or null while nulls
    // are ignored, or the read has already failed). Marks the member as known.
    const JsonTree* Member(std::string_view name);
    // A list of int32 or float members, element by element, replacing `out` only when all read.
    template <class T>
    void ReadNumberList(std::string_view name, std::vector<T>& out, std::string_view listKind,
                        std::string_view elementKind, bool (*readElement)(const JsonTree&, T&));

    // Fails the read with "path: message" unless it has failed already.
    void Fail(std::string message);
    // Fails the read with "path: expected <expected>, found <what value is>".
    void Mismatch(std::string_view path, std::string_view expected, const JsonTree& found);

    // Checks, when unknown members are not ignored, that every member was asked for. Called
    // once the record's fields are read (FromJson and the nested reads do).
    void Finish();

    bool ok() const { return state_->error.empty(); }
    const std::string& error() const { return state_->error; }
    const JsonReadSettings& settings() const { return state_->settings; }
    const std::string& path() const { return path_; }
    std::string ChildPath(std::string_view name) const;
    std::string ElementPath(std::string_view name, std::size_t index) const;

    // A reader for a nested object that shares this reader's settings and error.
    JsonObjectReader(const JsonTree& object, JsonObjectReader& parent, std::string path);

    JsonObjectReader(const JsonObjectReader&) = delete;
    JsonObjectReader& operator=(const JsonObjectReader&) = delete;

  private:
    struct State {
        JsonReadSettings settings;
        std::string error;
    };

    const JsonTree& object_;
    State ownState_;
    State* state_;
    std::string path_;
    std::vector<std::string> asked_;
};

}  // namespace bq
