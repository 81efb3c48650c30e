#pragma once
// The offline earnings window.

#include <cstdint>

#include "core/offline_earn.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class RewardedButton;
class Text;
struct DateTimeOffset;

// Offers the muscle earned while the game was away: Collect grants it, the rewarded button
// grants three times as much after an advertisement. Closing punches the amount, floats a
// "+N" from the middle of the screen and hides the window. Timed interstitials wait while it
// is open. The component sits on the window's own object: shown means open.
class OfflineMuscleUI : public Component {
  public:
    static constexpr const char* kName = "OfflineMuscleUI";  // pause-job and placement name

    Ref<Text> muscleText;                    // designer: "12k MUSCLE"
    Ref<Text> multipliedMuscleText;          // designer: the tripled amount
    Ref<Button> CollectButton;               // designer: runs Collect
    Ref<bq::RewardedButton> rewardedButton;  // designer: runs Grab2X

    // Computes the reward of `offlineEarn` up to now (or up to `returnedAt`) and opens the
    // window, unless the absence was under 40 seconds or the window is open already.
    void ShowOfflineMuscleUI(const OfflineEarn& offlineEarn);
    void ShowOfflineMuscleUI(const OfflineEarn& offlineEarn, const DateTimeOffset& returnedAt);
    // Grants the offered muscle and closes.
    void Collect();
    // Asks for a rewarded advertisement; on success grants the tripled muscle and closes.
    void Grab2X();
    // The claim feedback, then the window hides.
    void Close();

    std::int32_t claim() const { return claimMuscle; }
    std::int32_t multiplied() const { return multipliedMuscle; }
    bool shown() const;

  private:
    void SetButtonsInteractable(bool interactable);
    void GrantToPlayer(std::int32_t muscle);
    void FloatGain();

    std::int32_t claimMuscle = 0;       // the amount to be granted
    std::int32_t multipliedMuscle = 0;  // the amount offered for an advertisement
    bool adRunning_ = false;            // between Grab2X and the advertisement's outcome
    bool closing_ = false;              // buttons gone, punch running
};

}  // namespace bq
