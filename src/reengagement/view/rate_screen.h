#pragma once
// The rating prompt.

#include <memory>
#include <optional>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/services/store_review_client.h"

namespace bq {

class Animator;
class GameObject;
class Image;

// A row of stars asking for a rating once the player reaches the remote "ReviewLevel": four
// or five stars hand over to the store's review flow, fewer just close. The prompt's
// animation controller plays it: its first "Close" opens the prompt (the opening raises
// ReviewAndroid), the second closes it (the closing's end raises CloseRateUI of CloseRate).
// Interstitials wait while it is open. A player who pressed a star ("Rated" saved) is never
// asked again. One instance; survives scene changes.
class RateScreen : public Component {
  public:
    static constexpr const char* kPauseJob = "RateScreen";

    static inline Ref<RateScreen> instance;

    Ref<GameObject> RateUI;         // designer: the prompt window
    std::vector<Ref<Image>> stars;  // designer: left to right; each one's first child is its fill
    Ref<bq::Animator> animator;     // designer: the prompt's controller, trigger "Close"
    bool finished = false;          // the prompt has closed
    bool WaitReview = false;        // the prompt has opened

    void Awake() override;

    // Waits for the review level, then ShowReview.
    Routine WaitForReview();
    // Requests the store's review flow in advance.
    Routine LoadReview();
    void ShowReview();
    // Opens the window and starts the stars' pulse (the opening animation calls it).
    void ReviewAndroid();
    // Star number `i` (1 = leftmost) was pressed.
    void RateStar(int i);
    void CloseUI();
    // Hides the window and releases the interstitial hold (the closing animation's end).
    void CloseTrigger();
    // Launches the store's review flow, then closes the prompt.
    Routine ShowReviewAndroid();

    bool voted() const { return voted_; }
    bool rated() const { return rated_; }
    bool open() const;
    bool reviewLaunched() const { return reviewLaunched_; }

  private:
    StoreReviewClient* ReviewManager();

    bool voted_ = false;  // voted in an earlier run ("Rated" saved)
    bool rated_ = false;  // a star was pressed in this run
    StoreReviewClient* _reviewManager = nullptr;
    std::optional<ReviewInfo> reviewInfo;
    bool reviewLaunched_ = false;
};

}  // namespace bq
