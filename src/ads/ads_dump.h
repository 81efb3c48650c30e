#pragma once
// The advertising part of the headless driver's state dump.

#include <nlohmann/json.hpp>

namespace bq {

class Runtime;

// {"initialised": .., "rewardedAvailable": .., "interstitialTimer": .., "interstitialsShown": ..,
//  "bannerShown": ..}: the facade's view where there is a facade (initialised, availability as
// of its last frame, its timer), the run's simulated network for the rest. Without a facade
// the network answers for all it knows and the timer is null; without a network the counts are
// 0 and false.
nlohmann::ordered_json AdsDump(const Runtime& runtime);

}  // namespace bq
