/*
 * Works out one bend per arm every frame and writes it as the elbow's local rotation. The hand's
 * flag gives the base bend, the arm's layer then curls or sways it, and a victory flex finally
 * replaces the result.
 */
#include "character/lift_pose.h"

#include <cmath>
#include <numbers>

#include "platform/animation/animator.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/runtime/transform.h"

namespace bq {

float LiftPose::CurlAt(float t, float rest, float peak) {
    const float phase = Mathf::Clamp01(t);
    // The sine is 0 at both ends and 1 half way: rest 20 and peak 130 give about 98 degrees at t =
    // 0.25.
    return rest + (peak - rest) * std::sin(std::numbers::pi_v<float> * phase);
}

void LiftPose::Update() {
    Animator* anim = animator.Get();
    if (!anim) return;
    const AnimatorStateInfo* result =
        resultLayer >= 0 ? &anim->GetCurrentAnimatorStateInfo(resultLayer) : nullptr;
    const bool flexing = result && result->valid && result->IsTag("Victory");
    const float flexTime = flexing ? result->normalizedTime : 0.0f;
    // Entries pair with arms by index.
    flags_.resize(arms.size());
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const Arm& arm = arms[i];
        Transform* elbow = arm.elbow.Get();
        if (!elbow) continue;
        const AnimatorStateInfo& state = anim->GetCurrentAnimatorStateInfo(arm.layer);
        AnimatorParameter& flag = flags_[i];
        if (flag.name() != arm.availableParameter) flag.SetName(arm.availableParameter);
        const bool holding = arm.availableParameter.empty() || anim->GetBool(flag);
        float bend = holding ? restDegrees : 4.0f;
        if (state.IsTag("Bicep")) {
            bend = CurlAt(state.normalizedTime, bend, curlDegrees);
        } else if (state.valid) {
            // Only the fraction of the loop counts: 2.25 gives 0.25, the full sway upwards.
            const float cycle = state.normalizedTime - std::floor(state.normalizedTime);
            bend += breathDegrees * std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        }
        if (flexing) {
            const float pulses = 5.0f * flexTime;
            const float cycle = pulses - std::floor(pulses);
            // Swings between curlDegrees - 24 and curlDegrees, 106 to 130 by default.
            bend = curlDegrees - 12.0f + 12.0f * std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        }
        // A negative turn about X swings the forearm from hanging down towards the front.
        elbow->SetLocalRotation(Quaternion::Euler(-bend, 0, 0));
    }
}

}  // namespace bq
