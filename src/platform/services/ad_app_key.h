#pragma once
// The ad mediation app key: a setting of the build, never a literal in the code.

#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The environment variable that overrides the key the build was configured with
// (the CMake cache option BQ_AD_APP_KEY, empty by default).
inline constexpr const char* kAdAppKeyVariable = "BRAWNQUEST_AD_APP_KEY";

// The key to start the ad service with: BRAWNQUEST_AD_APP_KEY when set (set but empty: no
// key, so no ads), otherwise the build's BQ_AD_APP_KEY. May be empty or malformed; the ad service checks it.
std::string ConfiguredAdAppKey();
// The same with the environment value given (nullopt: not set), for tests.
std::string ConfiguredAdAppKey(const std::optional<std::string>& environmentValue);

// Nine hexadecimal digits, either letter case.
bool IsWellFormedAdAppKey(std::string_view key);

// Why KEY cannot start the ad service, without quoting the key; empty when it is well formed.
std::string AdAppKeyProblem(std::string_view key);

}  // namespace bq
