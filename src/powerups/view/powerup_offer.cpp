/*
 * Runs the window that trades a rewarded ad for one powerup. ShowPowerupOffer fills the window
 * before activating it; enabling then starts the decline button's delay and holds back
 * interstitials, while disabling hides that button again and lifts the hold. The window closes
 * through NoThanks or a successful ad in GrabOffer, and both just deactivate the object, leaving
 * the cleanup to OnDisable. adRunning_ spans the time from the press to the ad's result.
 */
#include "powerups/view/powerup_offer.h"

#include <algorithm>

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/glow.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "powerups/powerup_manager.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "powerups";
// The popup holds timed interstitials back under the same name as the skip offer window.
constexpr std::string_view kPauseJob = "ObjectSkipOffer";

// Scales each channel by 0.75 and forces full opacity. Applied twice it gives the header's shadow:
// a channel of 0.8 becomes 0.6 for the header and 0.45 for the shadow under it.
bq::Color Darker(bq::Color c) {
    return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1};
}

void SetShadow(const Ref<Image>& image, bq::Color color) {
    if (!image) return;
    if (Shadow* shadow = image->GetComponent<Shadow>()) shadow->effectColor = color;
}

}  // namespace

std::string PowerupOffer::Placement() const {
    return (powerup ? powerup->powerupName : std::string()) + "_OfferPopup";
}

// Subscribes here rather than in OnEnable, since each reopening would otherwise add another
// handler and one press would run several times.
void PowerupOffer::Awake() {
    Ref<PowerupOffer> self(this);
    if (NoThanksButton) {
        NoThanksButton->onClick += [self] {
            if (self) self->NoThanks();
        };
    }
    if (WatchAdButton) {
        WatchAdButton->OnClick += [self] {
            if (self) self->GrabOffer();
        };
    }
}

void PowerupOffer::ShowPowerupOffer(const std::shared_ptr<PowerupClass>& entry) {
    if (!entry) return;
    powerup = entry;
    if (VisualHolder) {
        // Walks a copy of the child list, so that destroying a child cannot disturb the list being
        // iterated.
        for (Transform* child : std::vector<Transform*>(VisualHolder->children()))
            Destroy(&child->gameObject());
    }
    Color = entry->PowerupColor;
    ShadowColor = Darker(Color);
    if (Background) Background->color = Color;
    if (Header) Header->color = ShadowColor;
    SetShadow(Background, ShadowColor);
    SetShadow(Header, Darker(ShadowColor));
    if (OutlineGlow) OutlineGlow->color = Color;
    if (PowerupName) PowerupName->text = entry->powerupName + " OFFER";
    if (Description) Description->text = entry->description;
    if (Timer) Timer->text = std::to_string(entry->timer) + "SEC";
    if (VisualHolder && entry->Visual) {
        if (GameObject* visual = Instantiate(entry->Visual, VisualHolder.Get())) visual->SetActive(true);
    }
    gameObject().SetActive(true);
    // Set before saving, so the saved state already records this entry as introduced; without a
    // manager the mark stays in memory only.
    entry->popupShowed = true;
    if (PowerupManager* manager = PowerupManager::instance.Get()) manager->SavePowerups();
}

void PowerupOffer::OnEnable() {
    Ref<PowerupOffer> self(this);
    InvokeAfter(Read(RemoteKeys::NoThanksButtonDelay), [self] {
        if (self) self->ShowNoThanksButton();
    });
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->PauseInterstitialJobs.emplace_back(kPauseJob);
}

// Must balance OnEnable, one pause job removed for the one added. It also makes the buttons usable
// again, which the success path of GrabOffer relies on because it closes the window with them
// still disabled.
void PowerupOffer::OnDisable() {
    if (NoThanksButton) NoThanksButton->gameObject().SetActive(false);
    SetButtonsInteractable(true);
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->RemoveOnePauseJob(kPauseJob);
}

void PowerupOffer::ShowNoThanksButton() {
    if (NoThanksButton) NoThanksButton->gameObject().SetActive(true);
}

void PowerupOffer::NoThanks() {
    if (PowerupManager* manager = PowerupManager::instance.Get()) manager->SavePowerups();
    gameObject().SetActive(false);
}

void PowerupOffer::SetButtonsInteractable(bool interactable) {
    if (NoThanksButton) NoThanksButton->interactable = interactable;
    if (WatchAdButton && WatchAdButton->button) WatchAdButton->button->interactable = interactable;
}

void PowerupOffer::GrabOffer() {
    if (adRunning_) return;
    SDKManager* sdk = SDKManager::instance.Get();
    if (!sdk) {
        Log::Warning(kModule, "no ad facade for " + Placement() + "; the offer stays open");
        return;
    }
    // Set before the routine starts: if the result arrived during the start, setting it afterwards
    // would leave it true and block later presses.
    adRunning_ = true;
    SetButtonsInteractable(false);
    Ref<PowerupOffer> self(this);
    sdk->StartRoutine(sdk->ShowRewardedAd(Placement(), [self](RewardedResult::Result result) {
        PowerupOffer* offer = self.Get();
        // The popup may have been destroyed while the ad ran; the Ref then reads as null and the
        // result is dropped.
        if (!offer) return;
        offer->adRunning_ = false;
        if (result == RewardedResult::Success) {
            if (PowerupManager* manager = PowerupManager::instance.Get())
                manager->ActivatePowerup(offer->powerup);
            offer->gameObject().SetActive(false);
        } else {
            offer->SetButtonsInteractable(true);
        }
    }));
}

}  // namespace bq
