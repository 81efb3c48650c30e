#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace bq {

// The knobs of the simulated ad network, all in seconds of real time except the fill rate.
// Defaults suit play; assets/ads.json may set any of them, and the environment overrides both:
//
//   ads.json key              environment variable                     default
//   "initDelay"               BRAWNQUEST_ADS_INIT_DELAY                1     until the service is ready
//   "rewardedLoadDelay"       BRAWNQUEST_ADS_REWARDED_LOAD_DELAY       2     to load each rewarded ad
//   "fillRate"                BRAWNQUEST_ADS_FILL_RATE                 1     chance a load fills, 0..1
//   "rewardedLength"          BRAWNQUEST_ADS_REWARDED_LENGTH           5     countdown of a rewarded ad
//   "interstitialCloseDelay"  BRAWNQUEST_ADS_INTERSTITIAL_CLOSE_DELAY  2     before an interstitial closes
//   "bannerLoadDelay"         BRAWNQUEST_ADS_BANNER_LOAD_DELAY         0.5   from loadBanner to the banner
//
// A value that is not a number or lies outside its range (0..1 for the fill rate, 0 to an hour
// for the others) is logged with its source and ignored.
struct SimulatedAdSettings {
    float initDelay = 1.0f;
    float rewardedLoadDelay = 2.0f;
    float fillRate = 1.0f;
    float rewardedLength = 5.0f;
    float interstitialCloseDelay = 2.0f;
    float bannerLoadDelay = 0.5f;

    static constexpr const char* kFileName = "ads.json";

    // Looks a variable up; empty means "not set". Tests pass their own.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The defaults, then FILE if it exists (a missing file is no error), then the environment.
    static SimulatedAdSettings Load(const std::filesystem::path& file,
                                    const Environment& environment = ProcessEnvironment);
};

}  // namespace bq
