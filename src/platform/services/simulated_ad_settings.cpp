#include "platform/services/simulated_ad_settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/text/float_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "ads";

struct Knob {
    const char* key;
    const char* variable;
    float SimulatedAdSettings::*field;
    bool isRate;  // 0..1 rather than any non-negative number of seconds
};

constexpr Knob kKnobs[] = {
    {"initDelay", "BRAWNQUEST_ADS_INIT_DELAY", &SimulatedAdSettings::initDelay, false},
    {"rewardedLoadDelay", "BRAWNQUEST_ADS_REWARDED_LOAD_DELAY", &SimulatedAdSettings::rewardedLoadDelay,
     false},
    {"fillRate", "BRAWNQUEST_ADS_FILL_RATE", &SimulatedAdSettings::fillRate, true},
    {"rewardedLength", "BRAWNQUEST_ADS_REWARDED_LENGTH", &SimulatedAdSettings::rewardedLength, false},
    {"interstitialCloseDelay", "BRAWNQUEST_ADS_INTERSTITIAL_CLOSE_DELAY",
     &SimulatedAdSettings::interstitialCloseDelay, false},
    {"bannerLoadDelay", "BRAWNQUEST_ADS_BANNER_LOAD_DELAY", &SimulatedAdSettings::bannerLoadDelay, false},
};

// Stores VALUE into the knob when it is acceptable; otherwise logs SOURCE and keeps the default.
void Apply(SimulatedAdSettings& settings, const Knob& knob, double value, const std::string& source) {
    const bool ok = std::isfinite(value) && value >= 0 && (!knob.isRate || value <= 1);
    if (!ok) {
        Log::Warning(kModule, source + ": " +
                                  (knob.isRate ? "expected a number from 0 to 1" : "expected seconds >= 0") +
                                  ", ignored");
        return;
    }
    settings.*knob.field = static_cast<float>(value);
}

void ApplyFile(SimulatedAdSettings& settings, const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!in || root.is_discarded() || !root.is_object()) {
        Log::Error(kModule, file.string() + ": not a JSON object; the ad network keeps its defaults");
        return;
    }
    for (const auto& [key, value] : root.items()) {
        const Knob* knob = nullptr;
        for (const Knob& k : kKnobs) {
            if (key == k.key) knob = &k;
        }
        const std::string source = file.string() + " \"" + key + "\"";
        if (knob == nullptr) {
            Log::Warning(kModule, source + ": unknown key, ignored");
        } else if (!value.is_number()) {
            Log::Warning(kModule, source + ": not a number, ignored");
        } else {
            Apply(settings, *knob, value.get<double>(), source);
        }
    }
}

}  // namespace

std::optional<std::string> SimulatedAdSettings::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

SimulatedAdSettings SimulatedAdSettings::Load(const std::filesystem::path& file,
                                              const Environment& environment) {
    SimulatedAdSettings settings;
    ApplyFile(settings, file);
    if (!environment) return settings;
    for (const Knob& knob : kKnobs) {
        const std::optional<std::string> text = environment(knob.variable);
        if (!text) continue;
        double value = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = ParseFloat(text->data(), end, value);
        if (ec != std::errc() || ptr != end) {
            Log::Warning(kModule, std::string(knob.variable) + ": not a number, ignored");
            continue;
        }
        Apply(settings, knob, value, knob.variable);
    }
    return settings;
}

}  // namespace bq
