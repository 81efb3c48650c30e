/*
 * Plays the part of an ad service with timers that Tick counts down once per frame. init starts
 * the first timer; when it succeeds, the service becomes ready and a rewarded load begins, while
 * banner and interstitial requests made earlier are ignored with a warning. At most one overlay is
 * up at a time, and overlay_ says which. A rewarded ad ends through EndRewarded, either from the
 * close control or by a scripted outcome, and a request that cannot be shown is answered Failed at
 * once.
 */
#include "platform/services/simulated_ad_network.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_app_key.h"
#include "platform/services/simulated_ad_screens.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "ads";

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime, SimulatedAdSettings settings)
    : runtime_(runtime), settings_(settings) {
    // The handler captures this, so it must not outlive the network; the destructor removes it by
    // the id kept here.
    stageHandler_ =
        runtime_.AddStageHandler(FrameStage::Input, [this] { Tick(runtime_.time().unscaledDeltaTime); });
}

// The run removes its objects (the overlays among them) before its services, and its stage
// handlers after them, so both are still there to let go of.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    runtime_.RemoveStageHandler(stageHandler_);
}

SimulatedAdNetwork& SimulatedAdNetwork::Install(Runtime& runtime, SimulatedAdSettings settings) {
    auto network = std::make_shared<SimulatedAdNetwork>(runtime, settings);
    runtime.Provide<SimulatedAdNetwork>(network);
    AdServiceClient::Install(network);
    return *network;
}

SimulatedAdNetwork* SimulatedAdNetwork::Of(const Runtime& runtime) {
    return runtime.Find<SimulatedAdNetwork>();
}

void SimulatedAdNetwork::init(const std::string& appKey) {
    if (initState_ != InitState::NotRequested) {
        Log::Warning(kModule, "init called again; the first call stands");
        return;
    }
    appKeyProblem_ = AdAppKeyProblem(appKey);
    // The warning is left out only when success is forced, since a bad key then does not stop the
    // initialisation.
    if (!appKeyProblem_.empty() && !initSucceeds_.value_or(false)) {
        Log::Warning(kModule, appKeyProblem_ + ": the ad service stays uninitialised");
    }
    // Even a bad key goes to Pending. FinishInit decides when the delay is over, so an override
    // set in the meantime still counts.
    initState_ = InitState::Pending;
    initTimer_ = settings_.initDelay;
}

void SimulatedAdNetwork::FinishInit() {
    // The override wins when there is one; otherwise an empty problem text means the key is
    // acceptable.
    const bool succeeds = initSucceeds_.value_or(appKeyProblem_.empty());
    if (!succeeds) {
        initState_ = InitState::Failed;
        if (initSucceeds_.has_value()) Log::Info(kModule, "initialisation failed, as the driver asked");
        return;
    }
    initState_ = InitState::Ready;
    // Set before the event is raised, so that a loadBanner or showInterstitial made in answer to
    // it is not turned away.
    initialised_ = true;
    Log::Info(kModule, "ad service initialised");
    StartRewardedLoad();
    OnQuandleAdsSdkInitializedEvent();
}

void SimulatedAdNetwork::StartRewardedLoad() {
    rewardedLoaded_ = false;
    rewardedLoading_ = true;
    loadTimer_ = settings_.rewardedLoadDelay;
}

void SimulatedAdNetwork::FinishRewardedLoad() {
    // A fill rate of 1 draws nothing, so the default leaves the game's random sequence alone.
    const float rate = settings_.fillRate;
    // At a rate of 0.25 a draw of 0.1 fills and one of 0.5 does not. A rate of 0 or less never
    // fills and draws nothing either.
    const bool filled = rate >= 1 || (rate > 0 && runtime_.random().value() < rate);
    if (filled) {
        rewardedLoaded_ = true;
        rewardedLoading_ = false;
    } else {
        loadTimer_ = settings_.rewardedLoadDelay;  // no fill: try again
    }
}

void SimulatedAdNetwork::loadBanner() {
    if (!initialised_) {
        Log::Warning(kModule, "loadBanner ignored: the ad service is not initialised");
        return;
    }
    // A repeated request keeps the first one's timer running and does not restart it.
    if (bannerRequested_) return;
    bannerRequested_ = true;
    bannerTimer_ = settings_.bannerLoadDelay;
}

void SimulatedAdNetwork::showInterstitial() {
    if (!initialised_) {
        Log::Warning(kModule, "showInterstitial ignored: the ad service is not initialised");
        return;
    }
    if (overlay_ != Overlay::None) {
        Log::Info(kModule, "showInterstitial ignored: an advertisement is on screen");
        return;
    }
    ShowOverlay(Overlay::Interstitial);
    ++interstitialsShown_;
    OnQuandleAdsInterstitialShownEvent();
}

bool SimulatedAdNetwork::isRewardedVideoAvailable() const {
    // A forced answer ignores even an overlay on screen, which is why showRewardedVideo tests for
    // one itself.
    if (forcedAvailable_) return *forcedAvailable_;
    return initialised_ && rewardedLoaded_ && overlay_ == Overlay::None;
}

void SimulatedAdNetwork::showRewardedVideo() {
    // The script is taken whichever way this call goes, so a request refused because of an overlay
    // uses it up too.
    std::optional<RewardedAdOutcome> scripted = std::exchange(scriptedOutcome_, std::nullopt);
    if (overlay_ != Overlay::None) {
        Log::Warning(kModule, "showRewardedVideo while an advertisement is on screen: Failed");
        DeliverRewardedOutcome(RewardedAdOutcome::Failed);
        return;
    }
    if (!scripted && !isRewardedVideoAvailable()) {
        Log::Info(kModule, "no rewarded advertisement to show: Failed");
        DeliverRewardedOutcome(RewardedAdOutcome::Failed);
        return;
    }
    ++rewardedShown_;
    // The loaded ad is spent and a load in progress is dropped; EndRewarded starts the next one.
    rewardedLoaded_ = false;
    rewardedLoading_ = false;
    overlayScripted_ = scripted;
    ShowOverlay(Overlay::Rewarded);
}

void SimulatedAdNetwork::ShowOverlay(Overlay kind) {
    overlay_ = kind;
    overlaySeconds_ = 0;
    overlayFrame_ = runtime_.time().frameCount;
    screens().ShowOverlay(kind == Overlay::Rewarded);
    // Tick does not refresh until a later frame, so the first caption and close state are set
    // here.
    RefreshScreens();
}

void SimulatedAdNetwork::HideOverlay() {
    overlay_ = Overlay::None;
    overlayScripted_.reset();
    if (screens_) screens_->HideOverlay();
}

// The overlay goes before the outcome is told, so whatever the game does with it sees the
// game's own screen again; the slot for the next ad starts loading at once.
void SimulatedAdNetwork::EndRewarded(RewardedAdOutcome outcome) {
    HideOverlay();
    // A scripted or forced ad can show without an initialised service, and then there is no load
    // to start.
    if (initialised_) StartRewardedLoad();
    DeliverRewardedOutcome(outcome);
}

float SimulatedAdNetwork::countdownSeconds() const {
    if (overlay_ != Overlay::Rewarded) return 0;
    return std::max(0.0f, settings_.rewardedLength - overlaySeconds_);
}

bool SimulatedAdNetwork::overlayClosable() const {
    switch (overlay_) {
        case Overlay::None:
            return false;
        case Overlay::Rewarded:
            return true;  // closing early skips the reward
        case Overlay::Interstitial:
            return overlaySeconds_ >= settings_.interstitialCloseDelay;
    }
    return false;
}

void SimulatedAdNetwork::CloseOverlay() {
    switch (overlay_) {
        case Overlay::None:
            return;
        case Overlay::Rewarded:
            // The limit is the moment countdownSeconds reaches 0, so the outcome agrees with the
            // "Reward earned" caption.
            EndRewarded(overlaySeconds_ >= settings_.rewardedLength ? RewardedAdOutcome::Finished
                                                                    : RewardedAdOutcome::Skipped);
            return;
        case Overlay::Interstitial:
            // Closing an interstitial too early does nothing, and the overlay stays.
            if (overlayClosable()) HideOverlay();
            return;
    }
}

void SimulatedAdNetwork::Watch() {}

void SimulatedAdNetwork::ScriptNextOutcome(RewardedAdOutcome outcome) {
    scriptedOutcome_ = outcome;
}

void SimulatedAdNetwork::ForceAvailable(std::optional<bool> available) {
    forcedAvailable_ = available;
}

void SimulatedAdNetwork::SetInitSucceeds(std::optional<bool> succeeds) {
    initSucceeds_ = succeeds;
    // An empty optional equals neither true nor false, so going back to "auto" triggers neither of
    // these branches.
    if (initialised_ && succeeds == false) {
        Log::Warning(kModule, "the ad service is already initialised; it stays so");
    }
    // A retry of an init that already failed.
    if (initState_ == InitState::Failed && succeeds == true) {
        // Back in Pending, Tick counts the whole delay again and calls FinishInit a second time.
        initState_ = InitState::Pending;
        initTimer_ = settings_.initDelay;
    }
}

Ref<Button> SimulatedAdNetwork::closeButton() const {
    return screens_ ? screens_->closeButton() : Ref<Button>();
}

Ref<Button> SimulatedAdNetwork::watchButton() const {
    return screens_ ? screens_->watchButton() : Ref<Button>();
}

SimulatedAdScreens& SimulatedAdNetwork::screens() {
    if (!screens_) {
        screens_ = std::make_unique<SimulatedAdScreens>(
            runtime_.scene(), [this] { CloseOverlay(); }, [this] { Watch(); });
    }
    return *screens_;
}

void SimulatedAdNetwork::RefreshScreens() {
    if (overlay_ == Overlay::None || !screens_) return;
    std::string caption;
    if (overlay_ == Overlay::Rewarded) {
        // Rounded up for the caption: 2.1 seconds left reads "Reward in 3", and "Reward in 0"
        // never appears.
        const float left = countdownSeconds();
        caption =
            left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) : "Reward earned";
    } else {
        caption = overlayClosable() ? "" : "Advertisement";
    }
    screens_->UpdateOverlay(caption, overlayClosable());
}

void SimulatedAdNetwork::Tick(float realDt) {
    // A negative, infinite or NaN step counts as 0, so it cannot turn a timer back or spoil it.
    const float dt = std::isfinite(realDt) && realDt > 0 ? realDt : 0.0f;

    // The two branches exclude each other, so the frame that finishes the initialisation does not
    // also take its time off the new load's timer.
    if (initState_ == InitState::Pending) {
        initTimer_ -= dt;
        if (initTimer_ <= 0) FinishInit();
    } else if (rewardedLoading_) {
        loadTimer_ -= dt;
        if (loadTimer_ <= 0) FinishRewardedLoad();
    }

    if (bannerRequested_ && !bannerShown_) {
        bannerTimer_ -= dt;
        if (bannerTimer_ <= 0) {
            // Nothing clears this flag, so the strip is shown and the loaded event raised just
            // once per network.
            bannerShown_ = true;
            screens().ShowBanner();
            mediation().onBannerAdLoadedEvent();
        }
    }

    if (overlay_ == Overlay::None) return;
    // An overlay counts from the frame after the one it appeared in.
    if (runtime_.time().frameCount <= overlayFrame_) return;
    overlaySeconds_ += dt;
    if (overlay_ == Overlay::Rewarded && overlayScripted_) {
        // The outcome is passed by value, so it survives HideOverlay clearing overlayScripted_.
        // The return matters because the overlay that RefreshScreens would update has ended.
        EndRewarded(*overlayScripted_);
        return;
    }
    RefreshScreens();
}

}  // namespace bq
