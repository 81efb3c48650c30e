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

// The finger: a pointing hand whose fingertip is its pivot, so placing the finger on a point
// puts the tip there. The tap point sits on the character's raised arm, right of centre.
struct OnboardingStyle {
    Vector2 fingerSize{180, 180};
    Vector2 fingertip{0.42f, 0.95f};  // the tip inside the sprite, from its bottom-left
    Vector2 bicepOffset{120, 60};     // from the screen's centre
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
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, style.fingertip, {}, style.fingerSize},
                                 style.finger, "finger");
    finger.gameObject().SetActive(false);
    ui.OnboardUI = holder.AddComponentWith<OnboardUI>([&](OnboardUI& onboard) {
        onboard.BicepTouchPosition = &bicep;
        onboard.Finger = &finger.gameObject();
        onboard.RemindBicepClickSeconds = style.remindSeconds;
    });
}

}  // namespace bq
