/*
 * Keeps a weak pointer to the installed ad client and falls back to a client that does nothing.
 * Current() locks that pointer on each call, so the switch to the fallback needs no notice when
 * the owner lets its client go.
 */
#include "platform/services/ad_service_client.h"

#include "platform/runtime/log.h"

namespace bq {

namespace {

// The client of a build without an ad network: it never becomes ready, so the game requests
// nothing; a rewarded request that arrives anyway still gets its one answer.
class IdleAdServiceClient : public AdServiceClient {
  public:
    void init(const std::string& /*appKey*/) override {
        Log::Info("ads", "no ad network installed: ads stay off");
    }
    void loadBanner() override {}
    void showInterstitial() override {}
    bool isRewardedVideoAvailable() const override { return false; }
    // Answers inside the call itself: the callback has already run when showRewardedVideo()
    // returns.
    void showRewardedVideo() override { DeliverRewardedOutcome(RewardedAdOutcome::Failed); }
};

std::weak_ptr<AdServiceClient>& Installed() {
    static std::weak_ptr<AdServiceClient> installed;
    return installed;
}

// Built on first use and held by the static pointer, so references from Instance() outlast the
// temporary shared pointer they came through.
const std::shared_ptr<AdServiceClient>& Idle() {
    static const std::shared_ptr<AdServiceClient> idle = std::make_shared<IdleAdServiceClient>();
    return idle;
}

}  // namespace

std::string_view RewardedAdOutcomeName(RewardedAdOutcome outcome) {
    switch (outcome) {
        case RewardedAdOutcome::Failed:
            return "Failed";
        case RewardedAdOutcome::Skipped:
            return "Skipped";
        case RewardedAdOutcome::Finished:
            return "Finished";
    }
    return "Unknown";
}

// The reference does not keep an installed client alive; code that holds on to the client across
// calls needs the shared pointer from Current().
AdServiceClient& AdServiceClient::Instance() {
    return *Current();
}

std::shared_ptr<AdServiceClient> AdServiceClient::Current() {
    if (std::shared_ptr<AdServiceClient> client = Installed().lock()) return client;
    return Idle();
}

void AdServiceClient::Install(const std::shared_ptr<AdServiceClient>& client) {
    Installed() = client;
}

void AdServiceClient::DeliverRewardedOutcome(RewardedAdOutcome outcome) const {
    if (rewardedAdResultCallback) rewardedAdResultCallback(outcome);
}

}  // namespace bq
