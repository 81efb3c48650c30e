#pragma once

#include <functional>
#include <string>

namespace bq {

// The social SDK the game starts at launch, for app-activation reporting. This is the local
// stand-in: it reaches no network, initialises at once (or fails, when told to) and counts the
// activations it reported. Process-wide like the SDK it stands for; tests call Reset().
class SocialSdk {
  public:
    using InitCallback = std::function<void()>;
    // isGameShown: false while the SDK covers the game, true when the game is back.
    using HideGameCallback = std::function<void(bool isGameShown)>;

    static SocialSdk& Instance();

    bool IsInitialized() const { return initialized_; }
    // Reports that the app was activated (a start or a return to the game).
    void ActivateApp();
    // Starts the SDK; onInitComplete runs once it has tried, whatever came of it (ask
    // IsInitialized). onHideGame is kept and runs whenever the SDK hides or shows the game.
    void Init(const InitCallback& onInitComplete, HideGameCallback onHideGame);
    const std::string& AppId() const { return appId_; }

    // Stand-in controls: whether the next Init succeeds (default true), and the SDK covering
    // or uncovering the game, which reaches the hide-game callback.
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    void SetGameShown(bool isGameShown);
    int activations() const { return activations_; }
    // Back to a fresh, uninitialised SDK with no callbacks.
    void Reset();

  private:
    SocialSdk() = default;

    std::string appId_ = "brawnquest-local";
    bool initialized_ = false;
    bool initSucceeds_ = true;
    int activations_ = 0;
    HideGameCallback onHideGame_;
};

}  // namespace bq
