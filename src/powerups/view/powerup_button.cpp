/*
 * Fills a side button from its catalogue entry and turns a tap into an activation, either free or
 * after a rewarded ad. A tap goes from Run to ShowRewarded, and both ways report through Status to
 * RewardedCallback, which activates the powerup through the manager. canInteract locks the button
 * in between. Hiding the button unlocks it and asks the manager to show it again later.
 */
#include "powerups/view/powerup_button.h"

#include "ads/sdk_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "powerups";

// The darker shade of a powerup's colour that its shadows take.
Color ShadowOf(Color c) {
    return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1};
}

void ShowOnly(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

std::string PowerupButton::Placement() const {
    // An entry named Speed gives "Speed_SideButton"; with no entry only the suffix remains.
    return (ConnectedPowerup ? ConnectedPowerup->powerupName : std::string()) + "_SideButton";
}

void PowerupButton::Awake() {
    // The handler holds a handle and tests it, so a click arriving after the button is gone does
    // nothing.
    Ref<PowerupButton> self(this);
    if (button) {
        button->onClick += [self] {
            if (self) self->Run();
        };
    }
}

void PowerupButton::Start() {
    Ref<PowerupButton> self(this);
    Status += [self](bool status) {
        if (self) self->RewardedCallback(status);
    };
}

void PowerupButton::OnEnable() {
    ShowEntry();
}

void PowerupButton::ShowEntry() {
    if (!ConnectedPowerup) return;
    const PowerupClass& entry = *ConnectedPowerup;
    if (PowerupContent) PowerupContent->text = entry.description;
    if (TimerText) TimerText->text = std::to_string(entry.timer) + " SEC";
    if (PowerupName) PowerupName->text = entry.powerupName;
    // Old icons are removed from a copy of the child list, so that removal cannot disturb the
    // loop.
    if (PowerupVisual && entry.VisualIcon) {
        // One icon however often the button comes back.
        for (Transform* child : std::vector<Transform*>(PowerupVisual->children()))
            Destroy(&child->gameObject());
        if (GameObject* icon = Instantiate(entry.VisualIcon, PowerupVisual.Get())) {
            icon->transform().SetLocalPosition(Vector3::zero());
            icon->transform().SetLocalScale(Vector3::one());
            icon->SetActive(true);
        }
    }
    if (background) {
        background->color = entry.PowerupColor;
        if (Shadow* shadow = background->GetComponent<Shadow>())
            shadow->effectColor = ShadowOf(entry.PowerupColor);
    }
}

void PowerupButton::Update() {
    if (!ConnectedPowerup) return;
    // Checked every frame, so the look follows changes in the free uses and in ad readiness. With
    // free uses left the button works even when no ad is ready.
    if (ConnectedPowerup->freeUsedAmount <= 0) {
        const bool ready = SDKManager::instance && SDKManager::instance->IsRewardedAvaible;
        ShowOnly(Free, false);
        ShowOnly(WithAd, true);
        ShowOnly(ADSLoading, !ready);
        if (button) button->interactable = ready;
    } else {
        ShowOnly(Free, true);
        ShowOnly(WithAd, false);
        ShowOnly(ADSLoading, false);
        if (button) button->interactable = true;
    }
}

void PowerupButton::Run() {
    if (canInteract) ShowRewarded();
}

void PowerupButton::ShowRewarded() {
    // Locked before anything is reported, so a second tap during the ad cannot start another one.
    canInteract = false;
    if (ConnectedPowerup && ConnectedPowerup->freeUsedAmount > 0) {
        Status.Invoke(true);
        return;
    }
    SDKManager* sdk = SDKManager::instance.Get();
    if (!sdk) {
        Log::Warning(kModule, "no ad facade for " + Placement() + "; nothing granted");
        Status.Invoke(false);
        return;
    }
    Ref<PowerupButton> self(this);
    // The ad may outlast this button, so the result is passed on only if the handle still holds.
    // Any result other than Success counts as a failure.
    sdk->StartRoutine(sdk->ShowRewardedAd(Placement(), [self](RewardedResult::Result result) {
        if (self) self->Status.Invoke(result == RewardedResult::Result::Success);
    }));
}

void PowerupButton::RewardedCallback(bool status) {
    if (status) {
        Log::Info(kModule, "Rewarded succed");
        if (PowerupManager* manager = PowerupManager::instance.Get()) {
            ActivePowerup = manager->ActivatePowerup(ConnectedPowerup);
        }
        // Hiding leads to OnDisable, which unlocks the button and schedules its return.
        if (closeOnUse) gameObject().SetActive(false);
    } else {
        Log::Info(kModule, "Rewarded failled");
        // Nothing was granted, so the player may try again at once.
        canInteract = true;
    }
}

void PowerupButton::OnDisable() {
    canInteract = true;
    PowerupManager* manager = PowerupManager::instance.Get();
    // Leaving with the scene: nothing comes back.
    if (!manager || !manager->isActiveAndEnabled() || !ConnectedPowerup) return;
    // The wait runs on the manager because this object is being disabled. The entry's timer is
    // passed on, and the manager adds its refresh time to it.
    manager->StartRoutine(
        manager->ReactiveButton(&gameObject(), static_cast<float>(ConnectedPowerup->timer)));
}

}  // namespace bq
