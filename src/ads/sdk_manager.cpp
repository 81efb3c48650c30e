#include "ads/sdk_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"
#include "platform/services/ad_app_key.h"
#include "platform/services/analytics_client.h"
#include "platform/services/social_sdk.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "ads";
constexpr const char* kRewardedAdsJob = "RewardedAds";

// The level every gate and event uses; -1 before the game manager exists.
int Level() {
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

}  // namespace

SDKManager::SDKManager() : _appKey(ConfiguredAdAppKey()) {}

void SDKManager::Awake() {
    if (!RegisterSingleInstance(instance, this)) {
        Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();

    runtime().targetFrameRate = 60;
    StartSocialSdk();
    StartAdService();
    ReadRemoteSettings();
    // The first timed interstitial comes after one full interval of unpaused play.
    interstitialAdTimer = interstialPerSecond;
    StartRoutine(ShowBanner());
}

void SDKManager::StartSocialSdk() {
    SocialSdk& social = SocialSdk::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    Ref<SDKManager> self(this);
    social.Init(
        [self] {
            if (self) self->OnSocialSdkInitialized();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
    Log::Info(kModule, "social SDK starting, app id " + social.AppId());
}

void SDKManager::StartAdService() {
    std::shared_ptr<AdServiceClient> client = AdServiceClient::Current();
    client_ = client;
    subscribed_ = true;
    // Handlers hold a weak handle: the service may outlive this facade.
    Ref<SDKManager> self(this);
    initializedHandler_ = client->OnQuandleAdsSdkInitializedEvent.Add([self] {
        if (self) self->QuandleSDKInit();
    });
    client->init(_appKey);
    client->rewardedAdResultCallback = [self](RewardedAdOutcome result) {
        if (self) self->RewardedAdResultCallback(result);
    };
    interstitialHandler_ = client->OnQuandleAdsInterstitialShownEvent.Add([self] {
        if (self) self->OnInterstitialShown();
    });
}

void SDKManager::ReadRemoteSettings() {
    ShowRewardedButtonsAfterLevel = Read(RemoteKeys::ShowRewardedButtonsAfterLevel);
    interstialPerSecond = Read(RemoteKeys::interstialPerSecond);
    ShowIntersitialAfterNewItem = Read(RemoteKeys::ShowIntersitialAfterNewItem);
    ShowIntersitialAfterTimeout = Read(RemoteKeys::ShowIntersitialAfterTimeout);
    ShowIntersitialAfterSell = Read(RemoteKeys::ShowIntersitialAfterSell);
    ShowIntersitialsAfterLevel = Read(RemoteKeys::ShowIntersitialsAfterLevel);
    ShowBannerAfterLevel = Read(RemoteKeys::ShowBannerAfterLevel);
}

void SDKManager::OnDestroy() {
    std::shared_ptr<AdServiceClient> client = client_.lock();
    if (!client || !subscribed_) return;
    client->OnQuandleAdsSdkInitializedEvent.Remove(initializedHandler_);
    client->OnQuandleAdsInterstitialShownEvent.Remove(interstitialHandler_);
    client->mediation().onBannerAdLoadedEvent.Remove(bannerHandler_);
    client->rewardedAdResultCallback = nullptr;
}

void SDKManager::QuandleSDKInit() {
    isQuandleSDKInit = true;
}

void SDKManager::OnSocialSdkInitialized() {
    SocialSdk& social = SocialSdk::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        Log::Warning(kModule, "Failed to Initialize the social SDK");
    }
}

void SDKManager::OnHideGame(bool isGameShown) {
    runtime().time().timeScale = isGameShown ? 1.0f : 0.0f;
    if (Music) Music->Duck(!isGameShown);
}

Routine SDKManager::ShowBanner() {
    co_await Until([] { return GameManager::instance; });
    co_await Until([this] { return isQuandleSDKInit && Level() >= ShowBannerAfterLevel; });
    std::shared_ptr<AdServiceClient> client = AdServiceClient::Current();
    client->loadBanner();
    Ref<SDKManager> self(this);
    bannerHandler_ = client->mediation().onBannerAdLoadedEvent.Add([self] {
        if (self) self->OnBannerAdLoaded();
    });
}

void SDKManager::OnBannerAdLoaded() {
    if (BannerCanvas) {
        BannerCanvas->SetActive(true);
    } else {
        Log::Warning(kModule, "a banner loaded but the scene has no banner backdrop");
    }
}

void SDKManager::Update() {
    IsRewardedAvaible = AdServiceClient::Instance().isRewardedVideoAvailable();
    // Any open screen that holds interstitials back freezes the timer where it is.
    if (!PauseInterstitialJobs.empty()) return;
    if (interstitialAdTimer > 0) {
        // Scaled time: the timer also stands still while the game's time scale is 0.
        interstitialAdTimer -= runtime().time().deltaTime;
    } else if (isQuandleSDKInit && ShowIntersitialAfterTimeout && Level() >= ShowIntersitialsAfterLevel) {
        ShowInterstitialAd();
    }
}

void SDKManager::ShowInterstitialAd() {
    Log::Info(kModule, "ShowInterstitialAd");
    // With ads disabled the timer is not reset, so the timed rule asks again every frame.
    if (!isQuandleSDKInit || !isAdsEnabled) return;
    interstitialAdTimer = interstialPerSecond;
    AdServiceClient::Instance().showInterstitial();
}

// Neither after-action rule looks at the level or at the screens holding interstitials back.
void SDKManager::SellButtonAction() {
    if (isQuandleSDKInit && ShowIntersitialAfterSell && interstitialAdTimer <= 0) ShowInterstitialAd();
}

void SDKManager::NewItemUnlockedAction(const std::shared_ptr<Unlockable>& /*obj*/) {
    if (isQuandleSDKInit && ShowIntersitialAfterNewItem && interstitialAdTimer <= 0) ShowInterstitialAd();
}

void SDKManager::OnInterstitialShown() {
    AnalyticsClient::Event("interstitial_shown", Level());
}

void SDKManager::RewardedAdResultCallback(RewardedAdOutcome result) {
    RewardedResult::Result mapped;
    switch (result) {
        case RewardedAdOutcome::Finished:
            mapped = RewardedResult::Success;
            break;
        case RewardedAdOutcome::Failed:
            mapped = RewardedResult::Failed;
            break;
        case RewardedAdOutcome::Skipped:
            mapped = RewardedResult::Skipped;
            break;
        default:
            return;
    }
    auto stored = std::make_shared<RewardedResult>();
    stored->result = mapped;
    _rewardedResult = std::move(stored);
}

void SDKManager::RemoveOnePauseJob(std::string_view name) {
    auto it = std::find(PauseInterstitialJobs.begin(), PauseInterstitialJobs.end(), name);
    if (it != PauseInterstitialJobs.end()) PauseInterstitialJobs.erase(it);
}

Routine SDKManager::ShowRewardedAd(std::string rewardedName, RewardedCallback resultCallback) {
    if (skipRewarded) {
        PlaySound(runtime(), "reward");
        if (resultCallback) resultCallback(RewardedResult::Success);
        interstitialAdTimer = interstialPerSecond;
        co_return;
    }
    if (!isQuandleSDKInit) {
        if (resultCallback) resultCallback(RewardedResult::Failed);
        co_return;
    }

    // The outcome slot serves one request at a time. Each screen holds its own button while
    // its ad runs, but two screens can ask close together (the offline window and a powerup
    // offer on a return): a second request would overwrite the first one's outcome and leave
    // one of them waiting for ever, its screen stuck and interstitials held back. So it is
    // refused at once, as an ad that could not be shown, and its screen may ask again.
    if (rewardedWaiting_) {
        Log::Warning(kModule, "rewarded ad for " + rewardedName + " refused: another one is under way");
        if (resultCallback) resultCallback(RewardedResult::Failed);
        co_return;
    }
    rewardedWaiting_ = true;
    // Whatever the slot holds now answered nobody's request.
    _rewardedResult.reset();
    PauseInterstitialJobs.emplace_back(kRewardedAdsJob);
    AdServiceClient::Instance().showRewardedVideo();
    // Availability is not tested here: the callers' buttons only react while an ad is ready.
    co_await Until([this] { return _rewardedResult != nullptr; });

    const std::shared_ptr<RewardedResult> taken = _rewardedResult;
    const RewardedResult::Result result = taken->result;
    // From here on a callback may ask for the next ad.
    rewardedWaiting_ = false;
    // An interstitial never follows a rewarded advertisement directly.
    interstitialAdTimer = interstialPerSecond;
    RemoveOnePauseJob(kRewardedAdsJob);
    AnalyticsClient::Event("rw_TotalClick", Level());
    if (result == RewardedResult::Success) {
        AnalyticsClient::Event("rw_TotalSuccess", Level());
        PlaySound(runtime(), "reward");
    }
    if (resultCallback) resultCallback(result);
    AnalyticsClient::Event("rw_" + rewardedName + "_" + RewardedResultName(result), Level());
    // A callback that asked for the next ad may already have its outcome in the slot.
    if (_rewardedResult == taken) _rewardedResult.reset();
}

}  // namespace bq
