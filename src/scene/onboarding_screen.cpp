#include "scene/onboarding_screen.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/onboard_ui.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// The finger: a pointing hand placed by its pivot, which sits beside the fingertip, so the
// finger placed on a target points at it from its lower right instead of covering its middle
// (a button's price). The tap point sits on the character's raised arm, right of centre.
struct OnboardingStyle {
    Vector2 fingerSize{180, 180};
    Vector2 fingertip{0.42f, 0.95f};  // the tip inside the sprite, from its bottom-left
    Vector2 pointFrom{100, -34};      // the tip from the target's centre, canvas units
    Vector2 bicepOffset{20, 94};      // from the screen's centre, less pointFrom
    Color finger = Color::white();
    float remindSeconds = 15;  // idle time before the tap reminder
};

}  // namespace

void BuildOnboardingScreen(Scene& scene, UIManager& ui, const HudScreen& hud) {
    const OnboardingStyle style;
    Transform* screen = hud.pages != nullptr ? hud.pages->parent() : nullptr;
    if (screen == nullptr) {
        Log::Error("scene", "the onboarding needs the HUD's lifting screen; no hints");
        return;
    }
    GameObject& holder = ui::MakeHolder(scene, *screen, "OnboardUI", UIPlace::Fill());
    holder.transform().SetSiblingIndex(hud.pages->GetSiblingIndex());
    GameObject& bicep = ui::MakeHolder(scene, holder.transform(), "BicepTouchPosition",
                                       UIPlace::Centre(style.bicepOffset, {10, 10}));
    Image& finger = ui::MakeIcon(scene, holder.transform(), "Finger",
                                 {{0.5f, 0.5f},
                                  {0.5f, 0.5f},
                                  style.fingertip - Vector2{style.pointFrom.x / style.fingerSize.x,
                                                            style.pointFrom.y / style.fingerSize.y},
                                  {},
                                  style.fingerSize},
                                 style.finger, "finger");
    finger.gameObject().SetActive(false);
    ui.OnboardUI = holder.AddComponentWith<OnboardUI>([&](OnboardUI& onboard) {
        onboard.BicepTouchPosition = &bicep;
        onboard.Finger = &finger.gameObject();
        onboard.RemindBicepClickSeconds = style.remindSeconds;
    });
}

}  // namespace bq
