/*
 * Chooses the ad app key and checks its form. A value from the environment beats the one compiled
 * in, and the choice is returned unchecked, so callers need AdAppKeyProblem() or
 * IsWellFormedAdAppKey() to judge it.
 */
#include "platform/services/ad_app_key.h"

#include <algorithm>

#include "platform/services/simulated_ad_settings.h"

#ifndef BQ_AD_APP_KEY
#define BQ_AD_APP_KEY ""
#endif

namespace bq {

namespace {

// Plain ranges rather than isxdigit, so neither the locale nor a negative char plays a part.
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string ConfiguredAdAppKey() {
    return ConfiguredAdAppKey(SimulatedAdSettings::ProcessEnvironment(kAdAppKeyVariable));
}

std::string ConfiguredAdAppKey(const std::optional<std::string>& environmentValue) {
    // Set but empty is a choice too: the way to turn the ads off in a build that has a key.
    if (environmentValue) return *environmentValue;
    return BQ_AD_APP_KEY;
}

bool IsWellFormedAdAppKey(std::string_view key) {
    return key.size() == 9 && std::all_of(key.begin(), key.end(), IsHexDigit);
}

std::string AdAppKeyProblem(std::string_view key) {
    if (key.empty()) {
        return std::string("no ad app key configured (CMake option BQ_AD_APP_KEY or environment ") +
               kAdAppKeyVariable + ")";
    }
    // Length is tested before the digits, so an eight-character key is reported for its length
    // even if it also holds a wrong character.
    if (key.size() != 9) {
        return "the ad app key has " + std::to_string(key.size()) +
               " characters, nine hexadecimal digits expected";
    }
    if (!IsWellFormedAdAppKey(key)) return "the ad app key holds characters that are not hexadecimal digits";
    return {};
}

}  // namespace bq
