/*
 * Keeps the SDK's state in one process-wide object, where Init decides whether later activations
 * count and stores the callback that SetGameShown calls.
 */
#include "platform/services/social_sdk.h"

#include <utility>

#include "platform/runtime/log.h"

namespace bq {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("social", "app activation ignored: the SDK is not initialised");
        return;
    }
    ++activations_;
    Log::Debug("social", "app activated");
}

void SocialSdk::Init(const InitCallback& onInitComplete, HideGameCallback onHideGame) {
    // Stored before onInitComplete runs, so that callback already finds the final state. It is
    // kept even when initialisation fails.
    onHideGame_ = std::move(onHideGame);
    initialized_ = initSucceeds_;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::SetGameShown(bool isGameShown) {
    if (onHideGame_) onHideGame_(isGameShown);
}

void SocialSdk::Reset() {
    initialized_ = false;
    initSucceeds_ = true;
    activations_ = 0;
    onHideGame_ = nullptr;
}

}  // namespace bq
