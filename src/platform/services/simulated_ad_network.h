#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/ref.h"
#include "platform/services/ad_service_client.h"
#include "platform/services/simulated_ad_settings.h"

namespace bq {

class Button;
class Runtime;
class SimulatedAdScreens;

// The ad network of this game's builds: an ad wrapper that reaches no network. It becomes
// ready a while after init with a well-formed key, loads rewarded ads after a delay and fills
// them at the configured rate (draws through the run's seeded Random, none at a fill rate of
// 1), and shows its advertisements as full-screen overlays in the game's own interface, which
// take all input while shown:
//
// - a rewarded ad counts down its length; closing it before the end gives Skipped, after it
//   Finished; with nothing loaded it answers Failed at once; the outcome comes exactly once;
// - an interstitial raises the shown event as it appears and closes from a short delay on;
// - the banner is a strip at the bottom of the screen, loaded a moment after loadBanner,
//   which then raises the mediation service's banner-loaded event.
//
// Its clock is real time (ads play while the game's time scale is 0), advanced once per frame
// in the input stage. The headless driver and tests steer it with the controls at the end.
class SimulatedAdNetwork : public AdServiceClient {
  public:
    enum class Overlay { None, Rewarded, Interstitial };

    SimulatedAdNetwork(Runtime& runtime, SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;

    // Makes a network for RUNTIME, provides it as the run's SimulatedAdNetwork service (it
    // lives as long as the run) and installs it as the ad wrapper in use.
    static SimulatedAdNetwork& Install(Runtime& runtime, SimulatedAdSettings settings = {});
    // The run's network, or nullptr.
    static SimulatedAdNetwork* Of(const Runtime& runtime);

    void init(const std::string& appKey) override;
    void loadBanner() override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo() override;

    // What the overlay's close control does: a rewarded ad ends (Skipped or Finished by the
    // time shown), an interstitial closes once it may. Nothing happens without an overlay.
    void CloseOverlay();
    // The overlay's watch control: the ad plays on; there is nothing to decide.
    void Watch();

    // Driver and test controls.
    // The next rewarded ad ends with OUTCOME without anyone waiting: its overlay shows and
    // closes itself on the next frame. It applies whether or not an ad was loaded.
    void ScriptNextOutcome(RewardedAdOutcome outcome);
    // Availability forced on or off whatever was loaded; nullopt goes back to the loads.
    // Forced on, a rewarded request shows an ad even with nothing loaded.
    void ForceAvailable(std::optional<bool> available);
    // Whether initialisation succeeds: true whatever the app key, false never, nullopt (the
    // default) as the key decides. Meant for the start of a run; a later "true" retries an
    // init that failed, a later "false" cannot undo one that succeeded.
    void SetInitSucceeds(std::optional<bool> succeeds);

    // State, for the dump and tests.
    bool initialised() const { return initialised_; }
    Overlay overlay() const { return overlay_; }
    // Seconds the current overlay has been shown.
    float overlaySeconds() const { return overlaySeconds_; }
    // Seconds left of the rewarded countdown (0 once it has run out or without a rewarded ad).
    float countdownSeconds() const;
    // The close control acts now.
    bool overlayClosable() const;
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    bool bannerShown() const { return bannerShown_; }
    const SimulatedAdSettings& settings() const { return settings_; }

    // The overlay's controls (the driver's "ad.close" and "ad.watch"); empty until the overlay
    // has been built, which happens with the first advertisement.
    Ref<Button> closeButton() const;
    Ref<Button> watchButton() const;

    // One frame of REAL_DT seconds; the runtime's input stage calls it.
    void Tick(float realDt);

  private:
    enum class InitState { NotRequested, Pending, Ready, Failed };

    void FinishInit();
    void StartRewardedLoad();
    void FinishRewardedLoad();
    void ShowOverlay(Overlay kind);
    void EndRewarded(RewardedAdOutcome outcome);
    void HideOverlay();
    void RefreshScreens();
    SimulatedAdScreens& screens();

    Runtime& runtime_;
    SimulatedAdSettings settings_;
    int stageHandler_ = 0;
    std::unique_ptr<SimulatedAdScreens> screens_;

    InitState initState_ = InitState::NotRequested;
    bool initialised_ = false;
    std::string appKeyProblem_;  // why the key given to init cannot start the service
    float initTimer_ = 0;
    std::optional<bool> initSucceeds_;

    bool rewardedLoaded_ = false;
    bool rewardedLoading_ = false;
    float loadTimer_ = 0;
    std::optional<bool> forcedAvailable_;
    std::optional<RewardedAdOutcome> scriptedOutcome_;

    Overlay overlay_ = Overlay::None;
    float overlaySeconds_ = 0;
    int overlayFrame_ = 0;                              // frame the overlay appeared in
    std::optional<RewardedAdOutcome> overlayScripted_;  // the shown ad's decided outcome

    bool bannerRequested_ = false;
    bool bannerShown_ = false;
    float bannerTimer_ = 0;

    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
};

}  // namespace bq
