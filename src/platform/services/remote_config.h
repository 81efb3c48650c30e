#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bq {

// The remote settings the designers tune the live game with: one JSON object of key -> value,
// read from the file given with --remote-config. There is no network; the file stands in for
// what the publisher's services client would have fetched and cached.
//
// Reading never fails: an absent key, a null value or a value of the wrong type gives the
// default the caller passes (a wrong type also logs one line naming the key, once per key and
// load). Integers must be JSON integers within the int range; floats accept any JSON number;
// booleans only true/false; strings are JSON strings. Keys holding records ("Upgrades",
// "Powerups", "ObjectSkipOffer", "Weight_ItemGroupValues") may be written either as a JSON string
// holding the record text, the way the publisher's dashboard serves them, or directly as a nested
// object or array, which Get() returns as its compact JSON text.
//
// The game reaches the settings through the one shared instance (GetInstance()), the way it
// reaches the publisher client's accessor; Load/LoadFromText/Reset replace what it holds.
class RemoteConfig {
  public:
    static RemoteConfig& GetInstance();

    int GetInt(std::string_view key, int def) const;
    float GetFloat(std::string_view key, float def) const;
    // The same, with the range the game can run with: a value outside MIN..MAX gives the
    // default and logs one line naming the key and the range (once per key and load).
    int GetInt(std::string_view key, int def, int min, int max) const;
    float GetFloat(std::string_view key, float def, float min, float max) const;
    bool GetBool(std::string_view key, bool def) const;
    std::string Get(std::string_view key, std::string_view def) const;
    bool Has(std::string_view key) const;

    // Replaces the settings with the file's. A missing file or one that does not parse leaves
    // no settings at all (every read gives its default) and logs one line; returns whether
    // the file was read.
    static bool Load(const std::filesystem::path& file);
    // The same from text; SOURCE names it in the log line.
    static bool LoadFromText(std::string_view text, std::string_view source = "remote config text");
    // No settings: every read gives its default.
    static void Reset();

  private:
    RemoteConfig() = default;

    // Null when absent or null, so callers fall back silently.
    const nlohmann::json* Find(std::string_view key) const;
    void ReportWrongType(std::string_view key, std::string_view wanted) const;
    template <class T>
    T InRange(std::string_view key, T value, T def, T min, T max) const;

    nlohmann::json values_ = nlohmann::json::object();
    // Keys already reported as mistyped since the last load: the game reads some keys on every
    // press, and one line per key is enough to find the mistake.
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace bq
