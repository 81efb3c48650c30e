/*
 * Gathers the advertising state into one JSON object from two sources, the facade's static
 * instance and the simulated network found through the runtime. Either may be null, so each is
 * tested before it is read. Both branches write the same three keys in the same order, and
 * ordered_json keeps insertion order, so the dump's layout does not depend on which source exists.
 */
#include "ads/ads_dump.h"

#include "ads/sdk_manager.h"
#include "platform/json/json_object_writer.h"
#include "platform/runtime/runtime.h"
#include "platform/services/simulated_ad_network.h"

namespace bq {

nlohmann::ordered_json AdsDump(const Runtime& runtime) {
    const SimulatedAdNetwork* network = SimulatedAdNetwork::Of(runtime);
    const SDKManager* sdk = SDKManager::instance.Get();
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    if (sdk != nullptr) {
        dump["initialised"] = sdk->isQuandleSDKInit;
        dump["rewardedAvailable"] = sdk->IsRewardedAvaible;
        // The float's shortest text (44.98333), not its double expansion.
        dump["interstitialTimer"] =
            JsonObjectWriter::FloatValue(sdk->interstitialAdTimer, "ads.interstitialTimer");
    } else {
        dump["initialised"] = network != nullptr && network->initialised();
        dump["rewardedAvailable"] = network != nullptr && network->isRewardedVideoAvailable();
        dump["interstitialTimer"] = nullptr;
    }
    dump["interstitialsShown"] = network != nullptr ? network->interstitialsShown() : 0;
    dump["bannerShown"] = network != nullptr && network->bannerShown();
    return dump;
}

}  // namespace bq
