/*
 * Waits until the player has reached a remotely set level, then plays the prompt and turns a
 * pressed star into a store review or a plain close. Two routines start together: one fetches the
 * store's review data early, the other waits for the level. The animator drives the window in
 * between, calling back to show and hide it. The saved "Rated" flag stops both routines in later
 * runs, while a separate flag accepts a single press in this one.
 */
#include "reengagement/view/rate_screen.h"

#include <algorithm>

#include "ads/sdk_manager.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "platform/animation/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"
#include "platform/runtime/transform.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/image.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "rate";
constexpr const char* kRatedKey = "Rated";

// Gives null for a star without children or whose first child has no Image; such a star still pops
// but has nothing to fill.
Image* FillOf(const Image& star) {
    const Transform& t = star.transform();
    return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<Image>() : nullptr;
}

}  // namespace

void RateScreen::Awake() {
    // Read before the routines start, as each checks it first and ends at once for a player who
    // has rated.
    voted_ = runtime().Get<KeyValueStore>().GetInt(kRatedKey, 0) != 0;
    if (!RegisterSingleInstance(instance, this)) {
        Destroy(this);
        return;
    }
    gameObject().DontDestroyOnLoad();
    StartRoutine(LoadReview());
    StartRoutine(WaitForReview());
}

StoreReviewClient* RateScreen::ReviewManager() {
    // Null also marks the cache as empty, so a client that was not found is looked up again on the
    // next call.
    if (_reviewManager == nullptr) _reviewManager = runtime().Find<StoreReviewClient>();
    return _reviewManager;
}

Routine RateScreen::LoadReview() {
    if (voted_) co_return;
    StoreReviewClient* client = ReviewManager();
    if (client == nullptr) co_return;
    std::shared_ptr<ReviewOperation> request = client->RequestReviewFlow();
    // The wait sees the operation through a plain pointer; `request` keeps it alive. GCC 12
    // destroys a co_await temporary's captures twice, which would free a captured shared_ptr.
    ReviewOperation* pending = request.get();
    co_await Until([pending] { return pending->IsDone(); });
    if (request->Error() == StoreReviewClient::kNoError) {
        reviewInfo = request->GetResult();
    } else {
        Log::Info(kModule, "the review request failed (error " + std::to_string(request->Error()) + ")");
    }
}

Routine RateScreen::WaitForReview() {
    if (voted_) co_return;
    // Read once before the wait: a remote value that changes later does not move the threshold.
    const int level = Read(RemoteKeys::ReviewLevel);
    co_await Until(
        [level] { return GameManager::instance && GameManager::instance->UnlockedItemToLevel() >= level; });
    if (!voted_) ShowReview();
}

void RateScreen::ShowReview() {
    // The trigger is the same one that closes the prompt; its first firing makes the controller
    // play the opening.
    CloseUI();
}

void RateScreen::CloseUI() {
    if (animator) animator->SetTrigger("Close");
}

bool RateScreen::open() const {
    return RateUI && RateUI->activeSelf();
}

void RateScreen::ReviewAndroid() {
    if (RateUI) RateUI->SetActive(true);
    // Each entry added here needs one CloseTrigger to take it out again, or interstitials stay
    // held.
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->PauseInterstitialJobs.emplace_back(kPauseJob);
    for (const Ref<Image>& star : stars) {
        if (!star) continue;
        Transform& t = star->transform();
        Tween::Scale(t, t.localScale() * 0.85f, 0.4f).SetLoops(-1, LoopType::Yoyo);
    }
    WaitReview = true;
}

void RateScreen::RateStar(int i) {
    if (rated_) return;
    rated_ = true;
    PlaySound(runtime(), "star");
    // Remembered at once, so a player who rated is not asked again in any later run.
    runtime().Get<KeyValueStore>().SetInt(kRatedKey, 1);
    // Keeps the count between 1 and the number of stars: with five stars, 0 becomes 1 and 7
    // becomes 5. The inner max keeps the upper bound at 1 or more when the list is empty, as clamp
    // needs low <= high.
    const int count = std::clamp(i, 1, std::max(1, static_cast<int>(stars.size())));
    if (count > 3) {
        // The prompt stays up during the store's flow; the routine closes it when the flow is
        // done.
        StartRoutine(ShowReviewAndroid());
    } else {
        CloseUI();
    }

    TweenEngine& tweens = TweenEngine::Of(runtime());
    for (const Ref<Image>& star : stars) {
        // The pulse loops forever, so it must be stopped before the pop below scales the same
        // transform.
        if (star) tweens.KillTarget(&star->transform());
    }
    for (int k = 0; k < count && k < static_cast<int>(stars.size()); ++k) {
        Image* star = stars[static_cast<std::size_t>(k)].Get();
        if (star == nullptr) continue;
        // Stars pop one after another, 0.1 s apart: the third (k = 2) starts at 0.2 s and, with
        // 0.2 s out and 0.2 s back, ends at 0.6 s.
        const float delay = static_cast<float>(k) / 10.0f;
        Transform& t = star->transform();
        Tween::Scale(t, t.localScale() * 1.25f, 0.2f).SetDelay(delay).SetLoops(2, LoopType::Yoyo);
        Image* fill = FillOf(*star);
        if (fill == nullptr) continue;
        fill->SetFillAmount(0);
        // The tween may outlive the image, so its callbacks go through a Ref and do nothing once
        // the image is gone.
        Ref<Image> target(fill);
        Tween::To(
            *fill, [target] { return target ? target->fillAmount() : 1.0f; },
            [target](float amount) {
                if (target) target->SetFillAmount(amount);
            },
            1.0f, 0.2f)
            .SetDelay(delay);
    }
}

Routine RateScreen::ShowReviewAndroid() {
    reviewLaunched_ = true;
    StoreReviewClient* client = ReviewManager();
    if (client != nullptr) {
        // The info is empty if the early request failed or has not finished; the launch is made
        // either way.
        std::shared_ptr<ReviewOperation> launch = client->LaunchReviewFlow(reviewInfo);
        ReviewOperation* pending = launch.get();  // as in LoadReview
        co_await Until([pending] { return pending->IsDone(); });
    }
    reviewInfo.reset();
    CloseUI();
}

void RateScreen::CloseTrigger() {
    finished = true;
    if (RateUI) RateUI->SetActive(false);
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->RemoveOnePauseJob(kPauseJob);
}

}  // namespace bq
