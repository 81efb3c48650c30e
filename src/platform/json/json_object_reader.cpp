/*
 * Reads typed members out of one JSON object and keeps the first error with the path where it
 * happened. Each Read goes through Member, which notes the name as asked for and decides whether
 * there is a value to convert; a conversion that fails goes to Mismatch. Nested readers share the
 * settings and error of their parent, so a failure at any depth stops the reads at every level.
 * Finish compares the object's keys with the names asked for, so it must come after the last read.
 */
#include "platform/json/json_object_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/text/date_time_text.h"

namespace bq {

namespace {

// What a value is, for mismatch messages; short values are quoted in full.
std::string Describe(const JsonTree& value) {
    std::string kind;
    switch (value.type()) {
        case JsonTree::value_t::null:
            return "null";
        case JsonTree::value_t::object:
            return "an object";
        case JsonTree::value_t::array:
            return "a list";
        case JsonTree::value_t::string:
            kind = "text ";
            break;
        case JsonTree::value_t::boolean:
            kind = "a bool ";
            break;
        default:
            kind = "";
            break;
    }
    // The replace handler keeps dump from throwing on invalid UTF-8, so a bad string can still be
    // reported.
    std::string text = value.dump(-1, ' ', false, JsonTree::error_handler_t::replace);
    // The limit counts bytes, quotes included: a dump of 41 bytes is cut to 37 plus the three
    // dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return kind + text;
}

bool ReadInt32(const JsonTree& value, std::int32_t& out) {
    // Unsigned values come first because is_number_integer is true for them as well:
    // 18446744073709551615 fetched as int64 would turn into -1 and pass the range check. A number
    // stored as floating point, such as 1.0, matches neither branch and is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool ReadFloat(const JsonTree& value, float& out) {
    if (!value.is_number()) return false;
    // Rounding to the nearest float is accepted, but a double beyond the float range, such as
    // 1e39, comes out infinite and is refused.
    const auto v = static_cast<float>(value.get<double>());
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

// state_ points into this same object, so a memberwise copy would still refer to the first
// reader's state.
JsonObjectReader::JsonObjectReader(const JsonTree& object, const JsonReadSettings& settings, std::string path)
    : object_(object), ownState_{settings, {}}, state_(&ownState_), path_(std::move(path)) {
    if (!object_.is_object()) Mismatch(path_.empty() ? "record" : path_, "an object", object_);
}

// Uses the parent's state and leaves ownState_ unused, so the reader that owns the state must
// outlive this one.
JsonObjectReader::JsonObjectReader(const JsonTree& object, JsonObjectReader& parent, std::string path)
    : object_(object), state_(parent.state_), path_(std::move(path)) {
    if (!object_.is_object()) Mismatch(path_, "an object", object_);
}

const JsonTree* JsonObjectReader::Member(std::string_view name) {
    if (!ok()) return nullptr;
    // Noted before the lookup, so a name counts as known even when its value is missing or an
    // ignored null.
    asked_.emplace_back(name);
    const auto it = object_.find(name);
    if (it == object_.end()) return nullptr;
    // When nulls are not ignored, the null goes on to the caller: text and lists are cleared by
    // it, while numbers, bools and dates report a mismatch.
    if (it->is_null() && settings().ignoreNullValues) return nullptr;
    return &*it;
}

void JsonObjectReader::Read(std::string_view name, std::int32_t& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    // ReadInt32 writes to out only on success, so a mismatch leaves the record's value alone.
    if (!ReadInt32(*member, out)) Mismatch(ChildPath(name), "a 32-bit integer", *member);
}

void JsonObjectReader::Read(std::string_view name, float& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (!ReadFloat(*member, out)) Mismatch(ChildPath(name), "a 32-bit float", *member);
}

void JsonObjectReader::Read(std::string_view name, double& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_number()) {
        Mismatch(ChildPath(name), "a number", *member);
        return;
    }
    // Integers are taken too; those beyond 2^53 may be rounded.
    out = member->get<double>();
}

void JsonObjectReader::Read(std::string_view name, bool& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_boolean()) {
        Mismatch(ChildPath(name), "true or false", *member);
        return;
    }
    out = member->get<bool>();
}

void JsonObjectReader::Read(std::string_view name, std::string& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (member->is_null()) {
        out.clear();
    } else if (member->is_string()) {
        out = member->get<std::string>();
    } else {
        Mismatch(ChildPath(name), "text", *member);
    }
}

// Defined here and not in the header, so only the element types instantiated in this file, int32
// and float, can be linked. A null element fails the list even when nulls are ignored, since that
// setting is applied in Member alone.
template <class T>
void JsonObjectReader::ReadNumberList(std::string_view name, std::vector<T>& out, std::string_view listKind,
                                      std::string_view elementKind,
                                      bool (*readElement)(const JsonTree&, T&)) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (member->is_null()) {
        out.clear();
        return;
    }
    if (!member->is_array()) {
        Mismatch(ChildPath(name), listKind, *member);
        return;
    }
    // Read into a fresh list so a bad element leaves `out` as it was.
    std::vector<T> values(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        if (!readElement((*member)[i], values[i])) {
            Mismatch(ElementPath(name, i), elementKind, (*member)[i]);
            return;
        }
    }
    out = std::move(values);
}

void JsonObjectReader::Read(std::string_view name, std::vector<std::int32_t>& out) {
    ReadNumberList(name, out, "a list of integers", "a 32-bit integer", ReadInt32);
}

void JsonObjectReader::Read(std::string_view name, std::vector<float>& out) {
    ReadNumberList(name, out, "a list of numbers", "a 32-bit float", ReadFloat);
}

void JsonObjectReader::Read(std::string_view name, DateTimeOffset& out) {
    const JsonTree* member = Member(name);
    if (member == nullptr) return;
    if (member->is_string()) {
        if (std::optional<DateTimeOffset> parsed = ParseIso8601(member->get_ref<const std::string&>())) {
            out = *parsed;
            return;
        }
    }
    // Reached both by a value that is not text and by text that does not parse.
    Mismatch(ChildPath(name), "an ISO 8601 date-time with its UTC offset", *member);
}

void JsonObjectReader::Fail(std::string message) {
    // Keeps the first error; later ones are often only its consequences.
    if (!ok()) return;
    state_->error = (path_.empty() ? "" : path_ + ": ") + std::move(message);
}

// Takes the full path of the value, since the fault is usually in a child of this reader's object
// and path_ names only the object itself.
void JsonObjectReader::Mismatch(std::string_view path, std::string_view expected, const JsonTree& found) {
    if (!ok()) return;
    state_->error = std::string(path) + ": expected " + std::string(expected) + ", found " + Describe(found);
}

void JsonObjectReader::Finish() {
    if (!ok() || settings().ignoreMissingMembers || !object_.is_object()) return;
    for (const auto& [key, value] : object_.items()) {
        if (key == "$type") continue;  // type tags are metadata, not members
        // Stops at the first unknown key. A member that is read only after Finish would be
        // reported here as unknown.
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) {
            state_->error = ChildPath(key) + ": the record has no such member";
            return;
        }
    }
}

std::string JsonObjectReader::ChildPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// With path_ "save", name "items" and index 2 this gives "save.items[2]"; with an empty path_ it
// gives "items[2]".
std::string JsonObjectReader::ElementPath(std::string_view name, std::size_t index) const {
    return ChildPath(name) + "[" + std::to_string(index) + "]";
}

}  // namespace bq
