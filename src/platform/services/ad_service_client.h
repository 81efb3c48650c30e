#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/action.h"

namespace bq {

// How a rewarded advertisement ended, as the ad wrapper reports it.
enum class RewardedAdOutcome { Failed = 0, Skipped = 1, Finished = 2 };

// "Failed", "Skipped", "Finished", or "Unknown" for a value outside the three.
std::string_view RewardedAdOutcomeName(RewardedAdOutcome outcome);

// The ad mediation service behind the ad wrapper, as far as the game sees it: it tells when a
// banner has loaded.
class AdMediationService {
  public:
    Action<> onBannerAdLoadedEvent;  // each time a banner has loaded
};

// The publisher's ad wrapper: starts the ad network with the app key, loads the banner, shows
// interstitials and rewarded advertisements. The game reaches the one in use through
// Instance(). Everything runs on the main thread; outcomes and events come back through the
// callback and the events below, never from inside another thread.
//
// An implementation must call rewardedAdResultCallback exactly once after every
// showRewardedVideo(), the game's rewarded flow waits for it.
class AdServiceClient {
  public:
    AdServiceClient() = default;
    AdServiceClient(const AdServiceClient&) = delete;
    AdServiceClient& operator=(const AdServiceClient&) = delete;
    virtual ~AdServiceClient() = default;

    // The client in use: the one installed last while it lives, otherwise a client that never
    // initialises (no banner, no interstitial, every rewarded request answers Failed).
    static AdServiceClient& Instance();
    // The same, shared, for code that must find out later whether it still lives.
    static std::shared_ptr<AdServiceClient> Current();
    // Makes CLIENT the one in use. Held weakly: its owner (usually the run's services) decides
    // how long it lives, and Instance() falls back to the idle client once it is gone.
    // nullptr puts the idle client back.
    static void Install(const std::shared_ptr<AdServiceClient>& client);

    Action<> OnQuandleAdsSdkInitializedEvent;     // raised once the service is ready
    Action<> OnQuandleAdsInterstitialShownEvent;  // raised when an interstitial has been shown
    std::function<void(RewardedAdOutcome)> rewardedAdResultCallback;  // the rewarded outcome

    // Starts the service with the mediation app key; the ready event follows when it succeeds.
    virtual void init(const std::string& appKey) = 0;
    // Asks for the banner; the service places and shows it itself.
    virtual void loadBanner() = 0;
    // Shows an interstitial if the service has one; nothing comes back.
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    // Shows a rewarded advertisement; the outcome comes through rewardedAdResultCallback.
    virtual void showRewardedVideo() = 0;

    AdMediationService& mediation() { return mediation_; }

  protected:
    // Hands OUTCOME to the game's callback, if one is set.
    void DeliverRewardedOutcome(RewardedAdOutcome outcome) const;

  private:
    AdMediationService mediation_;
};

}  // namespace bq
