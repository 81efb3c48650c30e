/*
 * Runs a window that shows two weights and, for a watched ad, gives the second one and the one
 * listed right after the first. ShowOffer stores the weights and activates the object; OnEnable
 * then starts the decline button's delay and adds a pause job, and OnDisable hides the button and
 * removes the job. GrabOffer starts the purchase with a fresh callback, and OnReward either frees
 * the buttons again or unlocks the middle weight and closes the window.
 */
#include "items/view/object_skip_offer.h"

#include <algorithm>

#include "ads/sdk_manager.h"
#include "ads/view/rewarded_button.h"
#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics_client.h"
#include "platform/ui/button.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"
#include "powerups/powerup_manager.h"
#include "ui/preview_framing.h"
#include "util/kilo_formatter.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "items";
constexpr std::string_view kPauseJob = "ObjectSkipOffer";
constexpr const char* kFrom = "OneTimeOffer";

// Each reference is tested on its own, so an unassigned picture or text leaves out only that part.
void ShowWeight(const std::shared_ptr<LiftObjectData>& item, const Ref<Preview3D>& image,
                const Ref<Text>& name, const Ref<Text>& muscle) {
    if (!item) return;
    if (Preview3D* preview = image.Get()) ShowModelInPreview(*preview, item->Prefab);
    if (Text* t = name.Get()) t->text = item->Id;
    // The item's own gain, without the character's multiplier.
    if (Text* t = muscle.Get()) t->text = KiloFormatter::numStr(item->MuscleGain);
}

}  // namespace

void ObjectSkipOffer::Awake() {
    // The handlers hold a Ref instead of a bare pointer, so a click after the window is destroyed
    // does nothing.
    Ref<ObjectSkipOffer> self(this);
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

void ObjectSkipOffer::ShowOffer(const std::shared_ptr<LiftObjectData>& current,
                                const std::shared_ptr<LiftObjectData>& offered) {
    if (!current || !offered) {
        Log::Warning(kModule, "skip offer without its two weights not shown");
        return;
    }
    // The powerup offers count their spacing from this window as well.
    if (PowerupManager* powerups = PowerupManager::instance.Get())
        powerups->lastTimeOfferShowed = runtime().time().timeSinceLevelLoad;
    CurrentLiftObject = current;
    OfferLiftObject = offered;
    // Cleared first, so a middle weight from an earlier showing is not given away when this one
    // finds none.
    middleLiftObject.reset();
    if (const ItemGroup* group = current->ConnectedGroup) {
        const auto& items = group->items;
        // The search compares pointers, not Ids: a copy of the weight would not be found. The cast
        // matches the list's element type.
        auto it = std::find(items.begin(), items.end(), std::static_pointer_cast<Unlockable>(current));
        // With items A, B, C and current A, the middle weight is B. When current is last in the
        // list, or the next item is not a lift object, there is none and only the offered weight
        // is given.
        if (it != items.end() && it + 1 != items.end())
            middleLiftObject = std::dynamic_pointer_cast<LiftObjectData>(*(it + 1));
    }
    ShowWeight(current, CurrentLiftImage, CurrentLiftName, CurrentLiftMuscle);
    ShowWeight(offered, OfferLiftImage, OfferLiftName, OfferLiftMuscle);
    gameObject().SetActive(true);
}

void ObjectSkipOffer::OnEnable() {
    Ref<ObjectSkipOffer> self(this);
    InvokeAfter(Read(RemoteKeys::NoThanksButtonDelay), [self] {
        if (self) self->ShowNoThanksButton();
    });
    // Each enable adds one entry and each disable takes one out; the two must stay paired, or an
    // entry outlives the window.
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->PauseInterstitialJobs.emplace_back(kPauseJob);
}

void ObjectSkipOffer::OnDisable() {
    if (NoThanksButton) NoThanksButton->gameObject().SetActive(false);
    // A successful ad closes the window with its buttons disabled, so they are enabled here for
    // the next showing.
    SetButtonsInteractable(true);
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->RemoveOnePauseJob(kPauseJob);
}

void ObjectSkipOffer::Update() {
    for (const Ref<Preview3D>& image : {CurrentLiftImage, OfferLiftImage}) {
        // Written every frame, so a tint set elsewhere lasts only until the next Update.
        if (Preview3D* preview = image.Get()) preview->color = Color::white();
    }
}

std::shared_ptr<LiftObjectData> ObjectSkipOffer::Showing() const {
    // OfferLiftObject keeps its value after closing, so the active state decides. A hidden parent
    // counts as closed too.
    return gameObject().activeInHierarchy() ? OfferLiftObject : nullptr;
}

void ObjectSkipOffer::ShowNoThanksButton() {
    if (NoThanksButton) NoThanksButton->gameObject().SetActive(true);
}

void ObjectSkipOffer::NoThanks() {
    gameObject().SetActive(false);
}

void ObjectSkipOffer::SetButtonsInteractable(bool interactable) {
    if (NoThanksButton) NoThanksButton->interactable = interactable;
    if (WatchAdButton && WatchAdButton->button) WatchAdButton->button->interactable = interactable;
}

void ObjectSkipOffer::GrabOffer() {
    if (adRunning_ || !OfferLiftObject) return;
    // Must be set before BuyObject, which answers Failed within the call when there is no ad
    // facade. OnReward then clears the flag; setting it afterwards would leave it on and block
    // later presses.
    adRunning_ = true;
    SetButtonsInteractable(false);
    Ref<ObjectSkipOffer> self(this);
    Action<RewardedResult::Result> callback;
    callback += [](RewardedResult::Result) {};
    // Runs before the handler that BuyObject appends, so the middle weight is unlocked and saved
    // before the offered one is selected.
    callback += [self](RewardedResult::Result result) {
        if (ObjectSkipOffer* window = self.Get()) window->OnReward(result);
    };
    // Appends the offered weight's own handler (select, equip, "ItemBought_OneTimeOffer") and
    // asks for the ad placed as the weight's Id.
    OfferLiftObject->BuyObject(true, kFrom, callback);
}

void ObjectSkipOffer::OnReward(RewardedResult::Result result) {
    adRunning_ = false;
    if (result != RewardedResult::Success) {
        SetButtonsInteractable(true);
        return;
    }
    SetButtonsInteractable(false);
    if (middleLiftObject) {
        // Owned without being selected. Bought meanwhile, it was reported then: not again.
        if (!middleLiftObject->Unlocked) {
            middleLiftObject->Unlocked = true;
            // For index 3 this reports level 3 as started and level 2 as completed.
            const std::int32_t level = middleLiftObject->index;
            AnalyticsClient::Event("UnlockItem", level, Params::New().Set("item", middleLiftObject->Id));
            AnalyticsClient::LevelStarted(level);
            AnalyticsClient::LevelCompleted(level - 1);
        }
        if (const ItemGroup* group = middleLiftObject->ConnectedGroup) group->SaveGroup();
    }
    // Closing does not stop the offered weight's handler, which runs next and holds the weight,
    // not the window.
    gameObject().SetActive(false);
}

}  // namespace bq
