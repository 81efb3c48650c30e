#pragma once
// The game's facade over advertising.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/rewarded_result.h"
#include "core/music_loop.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/services/ad_service_client.h"

namespace bq {

class GameObject;
class Unlockable;

// The single advertising facade: starts the ad service and the social SDK, shows the banner
// from a level on, decides when interstitials are requested and runs every rewarded
// advertisement a screen asks for, turning the service's outcome into the game's result and
// reporting it to analytics. Screens that must not be interrupted by a timed interstitial put
// their name into `PauseInterstitialJobs` while they are open. Survives scene reloads.
class SDKManager : public Component {
  public:
    using RewardedResult = bq::RewardedResult;
    using RewardedCallback = std::function<void(RewardedResult::Result)>;

    static inline Ref<SDKManager> instance;

    Ref<GameObject> BannerCanvas;
    Ref<MusicLoop> Music;  // scene: the music that ducks while an advertisement covers the game  // designer:
                           // the banner backdrop, hidden until a banner loads
    // The mediation app key: a setting of the build (BQ_AD_APP_KEY, or BRAWNQUEST_AD_APP_KEY
    // at run time), nine hexadecimal digits; the service refuses anything else.
    std::string _appKey;
    bool isQuandleSDKInit = false;             // the ad service is ready; gates every request
    float interstitialAdTimer = 45;            // seconds of unpaused play before a timed interstitial
    float interstialPerSecond = 45;            // seconds between interstitials; remote
    bool ShowIntersitialAfterNewItem = false;  // interstitial right after an unlock; remote (false)
    bool ShowIntersitialAfterTimeout = false;  // interstitial when the timer runs out; remote (true)
    bool ShowIntersitialAfterSell = false;     // interstitial right after a sale; remote (false)
    int ShowIntersitialsAfterLevel = 2;        // level from which timed interstitials come; remote
    int ShowRewardedButtonsAfterLevel = 3;     // level from which level-gated rewarded buttons show; remote
    bool IsRewardedAvaible = false;            // a rewarded advertisement is ready; every frame
    std::vector<std::string> PauseInterstitialJobs;   // open screens holding timed interstitials back
    bool isAdsEnabled = true;                         // interstitials may be shown (debug panel)
    bool skipRewarded = false;                        // debug pass: rewarded requests succeed at once
    int ShowBannerAfterLevel = 2;                     // level from which the banner is loaded; remote
    std::shared_ptr<RewardedResult> _rewardedResult;  // outcome of the ad in progress; null until it comes

    SDKManager();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A rewarded advertisement for the placement `rewardedName`; start it on this component so
    // it outlives the screen that asked. The callback, if given, receives exactly one result,
    // unless the ad service never answers. While another request waits for its outcome the
    // new one is answered `Failed` at once, without an ad.
    Routine ShowRewardedAd(std::string rewardedName, RewardedCallback resultCallback);
    // Requests an interstitial now, if the service is ready and ads are enabled.
    void ShowInterstitialAd();
    // Interstitial rule after a sale.
    void SellButtonAction();
    // Interstitial rule after an item is unlocked for the first time; the item is not used.
    void NewItemUnlockedAction(const std::shared_ptr<Unlockable>& obj);

    // Handlers registered with the ad service, its mediation service and the social SDK.
    void QuandleSDKInit();
    void OnInterstitialShown();
    void RewardedAdResultCallback(RewardedAdOutcome result);
    void OnBannerAdLoaded();
    void OnSocialSdkInitialized();
    void OnHideGame(bool isGameShown);

    // Waits for the level at which the banner shows, then asks for it.
    Routine ShowBanner();

    // A closing screen takes out one occurrence of its name from PauseInterstitialJobs.
    void RemoveOnePauseJob(std::string_view name);

  private:
    void StartSocialSdk();
    void StartAdService();
    void ReadRemoteSettings();

    // The service subscribed to, and the subscriptions, so a removed facade leaves none behind.
    std::weak_ptr<AdServiceClient> client_;
    bool subscribed_ = false;
    int initializedHandler_ = 0;
    int interstitialHandler_ = 0;
    int bannerHandler_ = 0;
    bool rewardedWaiting_ = false;  // a rewarded request waits for its outcome
};

}  // namespace bq
