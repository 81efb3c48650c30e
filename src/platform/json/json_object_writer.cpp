/*
 * Builds one JSON object in memory from typed members and turns it into text on request. Every
 * Write converts its value and ends in WriteValue; floats and doubles first pass through
 * FloatValue or DoubleValue, which replace non-finite numbers. Take hands over the finished tree,
 * while Dump prints it and leaves it in place. The path serves only to name a member in warnings.
 */
#include "platform/json/json_object_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/text/date_time_text.h"
#include "platform/text/float_text.h"

namespace bq {

JsonObjectWriter::JsonObjectWriter(const JsonWriteSettings& settings, std::string path)
    : settings_(settings), path_(std::move(path)) {}

void JsonObjectWriter::Write(std::string_view name, std::int32_t value) {
    WriteValue(name, JsonOrdered(value));
}

void JsonObjectWriter::Write(std::string_view name, float value) {
    WriteValue(name, FloatValue(value, ChildPath(name)));
}

void JsonObjectWriter::Write(std::string_view name, double value) {
    WriteValue(name, DoubleValue(value, ChildPath(name)));
}

void JsonObjectWriter::Write(std::string_view name, bool value) {
    WriteValue(name, JsonOrdered(value));
}

void JsonObjectWriter::Write(std::string_view name, std::string_view value) {
    WriteValue(name, JsonOrdered(std::string(value)));
}

void JsonObjectWriter::Write(std::string_view name, const std::vector<std::int32_t>& values) {
    // Starting from array() makes an empty vector come out as [] and not as null.
    JsonOrdered array = JsonOrdered::array();
    for (std::int32_t v : values) array.push_back(v);
    WriteValue(name, std::move(array));
}

void JsonObjectWriter::Write(std::string_view name, const std::vector<float>& values) {
    JsonOrdered array = JsonOrdered::array();
    for (std::size_t i = 0; i < values.size(); ++i)
        array.push_back(FloatValue(values[i], ElementPath(name, i)));
    WriteValue(name, std::move(array));
}

void JsonObjectWriter::Write(std::string_view name, const DateTimeOffset& value) {
    WriteValue(name, JsonOrdered(FormatIso8601(value)));
}

void JsonObjectWriter::WriteNull(std::string_view name) {
    WriteValue(name, JsonOrdered(nullptr));
}

void JsonObjectWriter::WriteValue(std::string_view name, JsonOrdered value) {
    // Assigning by key means that a second write of the same name replaces the first value.
    object_[std::string(name)] = std::move(value);
}

std::string JsonObjectWriter::ChildPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

std::string JsonObjectWriter::ElementPath(std::string_view name, std::size_t index) const {
    return ChildPath(name) + "[" + std::to_string(index) + "]";
}

JsonOrdered JsonObjectWriter::Take() {
    JsonOrdered taken = std::move(object_);
    // A moved-from JSON value is null; the fresh object lets the writer be used again, and Dump
    // then gives {}.
    object_ = JsonOrdered::object();
    return taken;
}

std::string JsonObjectWriter::Dump() const {
    return DumpValue(object_, settings_);
}

JsonOrdered JsonObjectWriter::FloatValue(float value, std::string_view path) {
    // JSON has no spelling for NaN or infinity and dump would print null, which a float read
    // refuses unless nulls are ignored. A 0 stays a number.
    if (!std::isfinite(value)) {
        Log::Warning("json", "member " + std::string(path) + " is not a finite number; written as 0");
        return JsonOrdered(0.0);
    }
    // The float's shortest text, stored as the double it spells: the double's own shortest
    // text is then the same digits, so 0.1f is written 0.1 and not 0.10000000149011612.
    const std::string shortest = ShortestText(value);
    double spelled = 0;
    const auto parsed = ParseFloat(shortest.data(), shortest.data() + shortest.size(), spelled);
    // Kept only if it narrows back to the same float; otherwise the plain widening is stored,
    // which is exact but may print more digits.
    if (parsed.ec != std::errc() || static_cast<float>(spelled) != value)
        spelled = static_cast<double>(value);
    return JsonOrdered(spelled);
}

JsonOrdered JsonObjectWriter::DoubleValue(double value, std::string_view path) {
    if (!std::isfinite(value)) {
        Log::Warning("json", "member " + std::string(path) + " is not a finite number; written as 0");
        return JsonOrdered(0.0);
    }
    return JsonOrdered(value);
}

std::string JsonObjectWriter::DumpValue(const JsonOrdered& value, const JsonWriteSettings& settings) {
    // An indent of -1 puts everything on one line. Non-ASCII text stays as UTF-8, and invalid
    // bytes become the replacement character where dump would otherwise throw.
    return value.dump(settings.indented ? 2 : -1, ' ', false, JsonOrdered::error_handler_t::replace);
}

}  // namespace bq
