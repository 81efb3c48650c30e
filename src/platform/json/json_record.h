#pragma once
// The one JSON reader and writer of saved and remote records, with per-call settings:
//     std::string text = ToJson(record, JsonWriteSettings{.indented = true});
//     JsonResult<Record> read = FromJson<Record>(text, JsonReadSettings{.ignoreNullValues = true});
// Record types provide WriteJsonMembers / ReadJsonMembers (json_object_writer.h,
// json_object_reader.h). Nothing here throws: a text that does not parse, or holds a member of
// the wrong type, comes back as a failed result with the reason.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/json/json_object_reader.h"
#include "platform/json/json_object_writer.h"
#include "platform/json/json_result.h"
#include "platform/json/json_settings.h"

namespace bq {

// Deeper nesting than any record has is refused before parsing, so hostile text cannot
// exhaust the stack of code that walks the value (printing it, comparing it, reading it).
inline constexpr int kMaxJsonDepth = 64;

// Whether TEXT nests arrays and objects deeper than kMaxJsonDepth (strings skipped); a scan
// without recursion.
bool JsonNestsTooDeep(std::string_view text);
// The message for a text that nests too deep.
std::string JsonTooDeepMessage();
// The parser's message for a syntax error, without the library's prefix and with its quote of
// the text cut to an excerpt: "parse error at line 3, column 7: syntax error ...".
std::string JsonParseErrorMessage(const char* what);

// Parses `text` into a value (JsonTree, or JsonOrdered where member order matters). Every
// reader of outside JSON parses through here: the error names the line and column of a syntax
// error, and nesting past kMaxJsonDepth is refused before the parser sees the text.
template <class Json = JsonTree>
JsonResult<Json> ParseJsonText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return JsonResult<Json>::Failure("empty text");
    }
    if (JsonNestsTooDeep(text)) return JsonResult<Json>::Failure(JsonTooDeepMessage());
    try {
        return Json::parse(text);
    } catch (const typename Json::exception& e) {
        return JsonResult<Json>::Failure(JsonParseErrorMessage(e.what()));
    }
}

template <class T>
std::string ToJson(const T& record, const JsonWriteSettings& settings = {}) {
    JsonObjectWriter writer(settings);
    WriteJsonMembers(writer, record);
    return writer.Dump();
}

// Reads a record from an already parsed value (the text of a remote setting may hold several).
template <class T>
JsonResult<T> FromJsonValue(const JsonTree& value, const JsonReadSettings& settings = {}) {
    T record{};
    JsonObjectReader reader(value, settings);
    if (reader.ok()) ReadJsonMembers(reader, record);
    reader.Finish();
    if (!reader.ok()) return JsonResult<T>::Failure(reader.error());
    return record;
}

template <class T>
JsonResult<T> FromJson(std::string_view text, const JsonReadSettings& settings = {}) {
    JsonResult<JsonTree> parsed = ParseJsonText(text);
    if (!parsed) return JsonResult<T>::Failure(parsed.error());
    return FromJsonValue<T>(*parsed, settings);
}

void LogUnreadableRecord(std::string_view module, std::string_view what, std::string_view error);

// FromJson for an owner that falls back to its defaults: a failed read logs one warning line
// "could not read <what>: <reason>" under `module` and gives nullopt.
template <class T>
std::optional<T> FromJsonOrLog(std::string_view text, const JsonReadSettings& settings,
                               std::string_view module, std::string_view what) {
    JsonResult<T> result = FromJson<T>(text, settings);
    if (result) return std::move(result).value();
    LogUnreadableRecord(module, what, result.error());
    return std::nullopt;
}

}  // namespace bq
