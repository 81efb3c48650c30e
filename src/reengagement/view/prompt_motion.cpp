/*
 * Turns the animator's current state on layer 0 into the card's scale, the backdrop's alpha and
 * whether the controls take presses. All three are recomputed from the state each frame, so
 * nothing is carried over between frames.
 */
#include "reengagement/view/prompt_motion.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/runtime/transform.h"
#include "platform/tween/easing.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"

namespace bq {

void PromptMotion::LateUpdate() {
    if (!animator) return;
    const AnimatorStateInfo& state = animator->GetCurrentAnimatorStateInfo(0);
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float scale = 1;
    float shade = 1;
    if (state.IsName(openingState)) {
        scale = Easing::Evaluate(Ease::OutBack, t);
        shade = Easing::Evaluate(Ease::OutQuad, t);
    } else if (state.IsName(closingState)) {
        // InBack dips below zero at first, so the card swells slightly past full size before it
        // shrinks to nothing.
        scale = 1 - Easing::Evaluate(Ease::InBack, t);
        shade = 1 - Easing::Evaluate(Ease::InQuad, t);
    }
    if (card) card->SetLocalScale(Vector3{scale, scale, 1});
    // Without a card or backdrop, the remaining parts still animate.
    if (backdrop) backdrop->color.a = backdropAlpha * std::max(0.0f, shade);
    const bool resting = state.IsName(openState);
    for (const Ref<Selectable>& control : restingControls) {
        if (control) control->interactable = resting;
    }
}

}  // namespace bq
