/*
 * Answers typed reads from one shared JSON object and falls back to the caller's default when a
 * value is absent, null or unfit. Each getter looks its key up through Find, checks the JSON type
 * and hands a misfit to ReportWrongType; the ranged overloads pass the plain getter's result
 * through InRange. Both reports share reported_, so a key that is mistyped and also out of range
 * is logged once until the next Reset. Loading resets first, so a failed load leaves no earlier
 * settings behind.
 */
#include "platform/services/remote_config.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/json/json_record.h"
#include "platform/runtime/log.h"
#include "platform/text/float_text.h"
#include "platform/text/outside_text.h"

namespace bq {

namespace {
constexpr std::string_view kModule = "remote_config";

// One overload per type that InRange is used with, so its log line is built by the same code for
// both.
std::string Text(int value) {
    return std::to_string(value);
}
std::string Text(float value) {
    return ShortestText(value);
}
}  // namespace

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RemoteConfig::ReportWrongType(std::string_view key, std::string_view wanted) const {
    if (reported_.contains(key)) return;
    reported_.emplace(key);
    Log::Warning(kModule,
                 "key \"" + std::string(key) + "\" is not " + std::string(wanted) + ", using the default");
}

int RemoteConfig::GetInt(std::string_view key, int def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    // A float here would be truncated silently by the JSON library; reject it instead.
    if (v->is_number_unsigned()) {
        // The JSON library stores parsed non-negative integers as unsigned. The comparison is made
        // at 64 bits, so 2147483648 fails it and goes to the report instead of wrapping.
        auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (v->is_number_integer()) {
        // is_number_integer is true for unsigned values as well, so the unsigned test has to come
        // first.
        auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            return static_cast<int>(i);
        }
    }
    ReportWrongType(key, "an int");
    return def;
}

float RemoteConfig::GetFloat(std::string_view key, float def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    if (v->is_number()) {
        // Finiteness is checked after narrowing: 1e39 is finite as a double but becomes infinity
        // as a float, and so gives the default.
        auto f = static_cast<float>(v->get<double>());
        if (std::isfinite(f)) return f;
    }
    ReportWrongType(key, "a finite float");
    return def;
}

// Both bounds are allowed values. VALUE may already be the default, when the key was absent or
// mistyped; a default outside MIN..MAX is still returned.
template <class T>
T RemoteConfig::InRange(std::string_view key, T value, T def, T min, T max) const {
    if (value >= min && value <= max) return value;
    if (!reported_.contains(key)) {
        reported_.emplace(key);
        Log::Warning(kModule, "key \"" + std::string(key) + "\" is " + Text(value) + ", outside its range " +
                                  Text(min) + " to " + Text(max) + "; using the default " + Text(def));
    }
    return def;
}

int RemoteConfig::GetInt(std::string_view key, int def, int min, int max) const {
    return InRange(key, GetInt(key, def), def, min, max);
}

float RemoteConfig::GetFloat(std::string_view key, float def, float min, float max) const {
    return InRange(key, GetFloat(key, def), def, min, max);
}

bool RemoteConfig::GetBool(std::string_view key, bool def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    ReportWrongType(key, "a bool");
    return def;
}

std::string RemoteConfig::Get(std::string_view key, std::string_view def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    if (v->is_structured()) {
        // An indent of -1 gives compact text on one line, and the replace handler substitutes
        // invalid UTF-8 where the library would otherwise throw.
        return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    ReportWrongType(key, "a string, object or array");
    return std::string(def);
}

bool RemoteConfig::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

bool RemoteConfig::LoadFromText(std::string_view text, std::string_view source) {
    RemoteConfig& self = GetInstance();
    Reset();
    JsonResult<nlohmann::json> parsed = ParseJsonText(text);
    if (!parsed) {
        Log::Warning(kModule, std::string(source) + ": " + parsed.error() + "; ignored, defaults apply");
        return false;
    }
    if (!parsed->is_object()) {
        Log::Warning(kModule, std::string(source) + " is not a JSON object of settings but " +
                                  parsed->type_name() + "; ignored, defaults apply");
        return false;
    }
    // Only objects get this far, and Reset stores an empty one, so values_ is a JSON object at all
    // times.
    self.values_ = std::move(parsed).value();
    Log::Info(kModule,
              "read " + std::to_string(self.values_.size()) + " settings from " + std::string(source));
    return true;
}

bool RemoteConfig::Load(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ReadOutsideFile(file, error);
    if (!text) {
        // LoadFromText is not reached on this path, so the old settings are dropped here.
        Reset();
        Log::Warning(kModule, "cannot read " + file.string() + ": it " + error + "; defaults apply");
        return false;
    }
    return LoadFromText(*text, file.string());
}

void RemoteConfig::Reset() {
    RemoteConfig& self = GetInstance();
    self.values_ = nlohmann::json::object();
    self.reported_.clear();
}

}  // namespace bq
