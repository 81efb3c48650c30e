/*
 * Builds the ad settings in layers: the struct's defaults, then the JSON file, then the
 * environment. One table ties each field to its JSON key and its variable, and both layers pass
 * their numbers through Apply, which checks the range. A rejected value leaves what the earlier
 * layer set: with 3 in the file and "abc" in the variable, the result is 3.
 */
#include "platform/services/simulated_ad_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/json_record.h"
#include "platform/runtime/log.h"
#include "platform/text/float_text.h"
#include "platform/text/outside_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "ads";

// The pointer to member lets one loop write whichever field a row names, without a branch for each
// setting.
struct Knob {
    const char* key;
    const char* variable;
    float SimulatedAdSettings::*field;
    float max;  // from 0: seconds, or 1 for the fill rate
};

// An hour bounds every delay: longer means a broken setting, and the countdown shows whole
// seconds as an int.
constexpr float kMaxSeconds = 3600.0f;

// A new setting needs a field in the struct and a row here; the file and the environment are then
// both read for it.
constexpr Knob kKnobs[] = {
    {"initDelay", "BRAWNQUEST_ADS_INIT_DELAY", &SimulatedAdSettings::initDelay, kMaxSeconds},
    {"rewardedLoadDelay", "BRAWNQUEST_ADS_REWARDED_LOAD_DELAY", &SimulatedAdSettings::rewardedLoadDelay,
     kMaxSeconds},
    {"fillRate", "BRAWNQUEST_ADS_FILL_RATE", &SimulatedAdSettings::fillRate, 1.0f},
    {"rewardedLength", "BRAWNQUEST_ADS_REWARDED_LENGTH", &SimulatedAdSettings::rewardedLength, kMaxSeconds},
    {"interstitialCloseDelay", "BRAWNQUEST_ADS_INTERSTITIAL_CLOSE_DELAY",
     &SimulatedAdSettings::interstitialCloseDelay, kMaxSeconds},
    {"bannerLoadDelay", "BRAWNQUEST_ADS_BANNER_LOAD_DELAY", &SimulatedAdSettings::bannerLoadDelay,
     kMaxSeconds},
};

// Stores VALUE into the knob when it is acceptable; otherwise logs SOURCE and keeps the default.
void Apply(SimulatedAdSettings& settings, const Knob& knob, double value, const std::string& source) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // Both ends are allowed: a fill rate of 1 passes and 1.01 does not.
    if (!(value >= 0 && value <= knob.max)) {
        Log::Warning(kModule, source + ": expected a number from 0 to " +
                                  std::to_string(static_cast<int>(knob.max)) + ", ignored");
        return;
    }
    // Narrowed to float only after the check, so a huge double never reaches the cast.
    settings.*knob.field = static_cast<float>(value);
}

void ApplyFile(SimulatedAdSettings& settings, const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // the defaults stay.
    if (file.empty() || !std::filesystem::exists(file, error)) return;
    std::string why;
    const std::optional<std::string> text = ReadOutsideFile(file, why);
    if (!text) {
        Log::Error(kModule, file.string() + ": it " + why + "; the ad network keeps its defaults");
        return;
    }
    JsonResult<nlohmann::json> parsed = ParseJsonText(*text);
    // The parse is tested first, because is_object may be asked only of a parsed value. An array
    // or a bare number at the top level ends here as well.
    if (!parsed || !parsed->is_object()) {
        Log::Error(kModule, file.string() + ": " +
                                (parsed ? std::string("not a JSON object") : parsed.error()) +
                                "; the ad network keeps its defaults");
        return;
    }
    const nlohmann::json& root = *parsed;
    // Each entry is judged alone, so a bad one is logged and the rest still apply.
    for (const auto& [key, value] : root.items()) {
        const Knob* knob = nullptr;
        for (const Knob& k : kKnobs) {
            if (key == k.key) knob = &k;
        }
        const std::string source = file.string() + " \"" + key + "\"";
        if (knob == nullptr) {
            Log::Warning(kModule, source + ": unknown key, ignored");
        } else if (!value.is_number()) {
            // A quoted number such as "2" is a JSON string and is refused here, although the same
            // text in an environment variable is parsed.
            Log::Warning(kModule, source + ": not a number, ignored");
        } else {
            Apply(settings, *knob, value.get<double>(), source);
        }
    }
}

}  // namespace

std::optional<std::string> SimulatedAdSettings::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as not set, so it does not hide the file's value or cause a
    // warning.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

SimulatedAdSettings SimulatedAdSettings::Load(const std::filesystem::path& file,
                                              const Environment& environment) {
    SimulatedAdSettings settings;
    ApplyFile(settings, file);
    // An empty function means no environment layer; calling it would throw.
    if (!environment) return settings;
    for (const Knob& knob : kKnobs) {
        const std::optional<std::string> text = environment(knob.variable);
        if (!text) continue;
        double value = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = ParseFloat(text->data(), end, value);
        // The number must use up the whole text: "2s" leaves ptr at the "s", short of end, and is
        // refused.
        if (ec != std::errc() || ptr != end) {
            Log::Warning(kModule, std::string(knob.variable) + ": not a number, ignored");
            continue;
        }
        Apply(settings, knob, value, knob.variable);
    }
    return settings;
}

}  // namespace bq
