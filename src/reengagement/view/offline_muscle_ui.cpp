/*
 * Shows what an absence earned and pays it out once, either as it is or tripled after a rewarded
 * ad. ShowOfflineMuscleUI sets the amounts and opens the window; Collect or a successful Grab2X
 * grants the muscle and then calls Close, which plays the effects and hides the window. adRunning_
 * and closing_ together shut out a second grant while an ad or the closing animation is under way.
 * claimMuscle holds the amount being paid, and the closing text and the floating gain both read
 * it.
 */
#include "reengagement/view/offline_muscle_ui.h"

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "reengagement/offline_reward.h"
#include "ui/ui_manager.h"
#include "ui/widget_copy.h"
#include "util/kilo_formatter.h"
#include "util/saturating.h"

namespace bq {

bool OfflineMuscleUI::shown() const {
    // Reads the object's own flag, so an opened window under a hidden parent still counts as shown
    // and is not opened twice.
    return gameObject().activeSelf();
}

void OfflineMuscleUI::ShowOfflineMuscleUI(const OfflineEarn& offlineEarn) {
    ShowOfflineMuscleUI(offlineEarn, runtime().wallClock().Now());
}

void OfflineMuscleUI::ShowOfflineMuscleUI(const OfflineEarn& offlineEarn, const DateTimeOffset& returnedAt) {
    const auto reward = OfflineReward::ForReturn(offlineEarn, returnedAt, Read(RemoteKeys::MaxOfflineMuscle));
    if (!reward) return;
    // Opened once: a second opening would add a pause job nobody removes and wake the buttons
    // while the tripling advertisement runs, so both grants could land.
    if (shown()) return;

    // Resets what the previous use left behind: Close hides both buttons, and a successful ad
    // leaves them disabled as well.
    closing_ = false;
    adRunning_ = false;
    if (CollectButton) CollectButton->gameObject().SetActive(true);
    if (rewardedButton) rewardedButton->gameObject().SetActive(true);
    SetButtonsInteractable(true);

    claimMuscle = reward->claimMuscle;
    multipliedMuscle = reward->multipliedMuscle;
    if (muscleText) muscleText->text = KiloFormatter::numStr(claimMuscle) + " MUSCLE";
    if (multipliedMuscleText) multipliedMuscleText->text = KiloFormatter::numStr(multipliedMuscle);

    // Paired with the one removal in Close's finish step; a path that hid the window without it
    // would keep interstitials paused.
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->PauseInterstitialJobs.emplace_back(kName);
    gameObject().SetActive(true);
}

void OfflineMuscleUI::SetButtonsInteractable(bool interactable) {
    if (CollectButton) CollectButton->interactable = interactable;
    if (rewardedButton && rewardedButton->button) rewardedButton->button->interactable = interactable;
}

void OfflineMuscleUI::GrantToPlayer(std::int32_t muscle) {
    GameManager* game = GameManager::instance.Get();
    CharacterController* player = game != nullptr ? game->PlayerController() : nullptr;
    // Saturating, so a total near the 32-bit limit stops there instead of wrapping to a negative
    // amount. Without a player nothing is granted.
    if (player != nullptr) player->SetMuscle(SaturatingAdd(player->Muscle(), muscle));
}

void OfflineMuscleUI::Collect() {
    if (adRunning_ || closing_) return;
    GrantToPlayer(claimMuscle);
    Close();
}

// Despite its name it pays multipliedMuscle, three times the claim: 250 becomes 750. With no ad
// facade it returns before changing anything, so Collect stays usable.
void OfflineMuscleUI::Grab2X() {
    if (adRunning_ || closing_) return;
    SDKManager* sdk = SDKManager::instance.Get();
    if (sdk == nullptr) return;
    adRunning_ = true;
    SetButtonsInteractable(false);
    Ref<OfflineMuscleUI> self(this);
    sdk->StartRoutine(sdk->ShowRewardedAd(kName, [self](RewardedResult::Result result) {
        if (!self) return;
        self->adRunning_ = false;
        if (result == RewardedResult::Success) {
            // Overwritten before Close so that the closing text and the floating gain show the
            // tripled amount.
            self->claimMuscle = self->multipliedMuscle;
            self->GrantToPlayer(self->claimMuscle);
            self->Close();
        } else {
            self->SetButtonsInteractable(true);
        }
    }));
}

void OfflineMuscleUI::Close() {
    if (closing_) return;
    // Stays set until finish runs, as the window is still active during the punch animation and
    // another press could otherwise grant again.
    closing_ = true;
    if (CollectButton) CollectButton->gameObject().SetActive(false);
    if (rewardedButton) rewardedButton->gameObject().SetActive(false);

    Ref<OfflineMuscleUI> self(this);
    // Run by the animation's completion, or directly when there is no text to animate. The pause
    // job is lifted only here, so interstitials wait until the window is really gone.
    auto finish = [self] {
        if (!self) return;
        if (SDKManager* sdk = SDKManager::instance.Get()) sdk->RemoveOnePauseJob(kName);
        self->closing_ = false;
        self->gameObject().SetActive(false);
    };
    if (muscleText) {
        muscleText->text = KiloFormatter::numStr(claimMuscle) + " MUSCLE";
        Tween::PunchScale(muscleText->transform(), Vector3{0.5f, 0.5f, 0.5f}, 0.5f, 10, 1).OnComplete(finish);
    } else {
        finish();
    }
    HapticsOf(runtime()).Play(HapticPreset::Success);
    PlaySound(runtime(), "collect");
    FloatGain();
}

void OfflineMuscleUI::FloatGain() {
    UIManager* ui = UIManager::instance.Get();
    Text* source = ui != nullptr ? ui->MuscleGainPop.Get() : nullptr;
    if (source == nullptr) return;
    // Placed under the source's parent instead of this window, and the tween captures the copy
    // alone, so the pop does not depend on this component to finish and destroy itself.
    Text* copy = CopyText(*source, source->transform().parent());
    if (copy == nullptr) return;
    const Runtime& run = runtime();
    Transform& pop = copy->transform();
    // Integer division drops the odd pixel: a height of 1921 gives 960.
    const int halfWidth = run.screenWidth / 2;  // whole pixels, as the screen's centre is placed
    const int halfHeight = run.screenHeight / 2;
    pop.SetPosition({static_cast<float>(halfWidth), static_cast<float>(halfHeight), 0});
    copy->text = "+" + std::to_string(claimMuscle);
    GameObject* object = &copy->gameObject();
    object->SetActive(true);
    Tween::Move(pop, pop.position() + Vector3{0, 20, 0}, 1.0f).OnComplete([object] {
        object->scene().Destroy(object);
    });
}

}  // namespace bq
