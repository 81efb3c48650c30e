/*
 * Keeps a rewarded-ad button in step with the ad facade every frame and runs an endless scale
 * pulse while the component is enabled. OnEnable starts the pulse and OnDisable kills it, so
 * switching the button off and on does not stack one pulse on another.
 */
#include "ads/view/rewarded_button.h"

#include "ads/sdk_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace bq {

void RewardedButton::Click() {
    OnClick();
}

// The scale is taken before the first pulse can touch it; OnEnable follows at once.
void RewardedButton::Awake() {
    defScale = transform().localScale();
    scaleTaken_ = true;
}

void RewardedButton::Start() {
    if (EffectedByMinLevel) {
        if (UIManager::instance) {
            UIManager::instance->RewardedButtons.emplace_back(this);
        } else {
            Log::Warning("ads",
                         "rewarded button '" + name() + "' found no HUD to register its level gate with");
        }
    }
}

void RewardedButton::OnEnable() {
    Tween::BlendableScaleBy(transform(), Vector3{0.1f, 0.1f, 0.1f}, 1.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetDelay(runtime().random().Range(0.0f, 1.0f));
}

void RewardedButton::OnDisable() {
    TweenEngine::Of(runtime()).KillTarget(&transform());
    // The pulse can be cut off anywhere in its swing, so the resting scale is put back; otherwise
    // the next pulse would build on an enlarged button. The flag keeps an unset defScale from
    // being applied.
    if (scaleTaken_) transform().SetLocalScale(defScale);
}

void RewardedButton::Update() {
    // Without a facade the button keeps its state for this frame.
    if (!SDKManager::instance) return;
    const bool ready = SDKManager::instance->IsRewardedAvaible;
    if (LoadingIcon) LoadingIcon->SetActive(!ready);
    if (button) button->interactable = ready;
}

}  // namespace bq
