/*
 * Assembles the window that offers the muscle earned while away. It creates a backdrop under the
 * HUD's overlay, then the card with its amount box, texts and two buttons, and only then the
 * OfflineMuscleUI component, which needs pointers to those widgets. The button clicks are passed
 * on to that component, which is also stored in the UI registry. The window is switched off as the
 * last step.
 */
#include "scene/offline_screen.h"

#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "reengagement/view/offline_muscle_ui.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// A warm card in the middle of the screen over a dimmed game: the amount big and gold, the
// plain claim on the left and the tripled one, worth an advertisement, on the right.
struct OfflineStyle {
    // The two buttons of 370 and their side margins of 50 take 840 of the 900 width, leaving a gap
    // of 60. The amount box ends 520 from the top and the buttons start at 670, which is the room
    // the tripled amount has above its button.
    Vector2 cardSize{900, 860};
    Color dim{0.03f, 0.04f, 0.08f, 0.72f};
    Color card{0.16f, 0.2f, 0.34f};
    Color inner{0.1f, 0.13f, 0.23f};
    Color title = Color::white();
    Color subtitle{0.78f, 0.82f, 0.92f};
    Color amount{1.0f, 0.8f, 0.2f};
    Color collect{0.22f, 0.72f, 0.33f};
    Color triple{0.58f, 0.3f, 0.9f};
    Color tripleText{0.86f, 0.74f, 1.0f};
    int titleFont = 66;
    // The tripled amount is set 8 larger than this, so changing it alters both texts.
    int subtitleFont = 36;
    int amountFont = 92;
    int buttonFont = 46;
};

}  // namespace

// Needs `hud.overlay` to be set. The returned component belongs to the window's object, so the
// reference is good only as long as that object lives.
OfflineMuscleUI& BuildOfflineScreen(Scene& scene, UIManager& ui, const HudScreen& hud) {
    const OfflineStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    // The dimmed backdrop takes every touch, so nothing behind the window lifts or buys.
    Image& window = ui::MakeImage(scene, *hud.overlay, "OfflineMuscleUI", UIPlace::Fill(), style.dim, "");
    Image& card = ui::MakeImage(scene, window.transform(), "Card", UIPlace::Centre({0, 40}, style.cardSize),
                                style.card);
    Transform& c = card.transform();
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(40, 90, 30), "WELCOME BACK!", style.titleFont,
                 style.title, TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "Subtitle", UIPlace::TopStrip(135, 60, 40), "You kept lifting while you were away",
                 style.subtitleFont, style.subtitle);

    Image& amountBox =
        ui::MakeImage(scene, c, "AmountBox", UIPlace::TopCentre(220, {780, 300}), style.inner, "rounded");
    ui::MakeIcon(scene, amountBox.transform(), "MuscleIcon", UIPlace::TopCentre(24, {130, 130}), style.amount,
                 "muscle");
    // The icon above ends 154 from the top of the 300 high box and this text starts at 160, so a
    // larger icon or text needs a taller box.
    Text& muscle =
        ui::MakeText(scene, amountBox.transform(), "muscleText", UIPlace::BottomCentre(20, {760, 120}),
                     "0 MUSCLE", style.amountFont, style.amount, TextAnchor::MiddleCenter, true);

    Button& collect = ui::MakeButton(scene, c, "CollectButton", UIPlace::BottomLeft(50, 60, {370, 130}),
                                     style.collect, "COLLECT", style.buttonFont);
    RewardedButton& triple =
        ui::MakeRewardedButton(scene, c, "rewardedButton", UIPlace::BottomRight(50, 60, {370, 130}),
                               style.triple, "x3", style.buttonFont, false);
    // Over the button and hidden with it: the amount the advertisement brings.
    Text& tripled = ui::MakeText(scene, triple.transform(), "multipliedMuscleText",
                                 UIPlace::At({0.5f, 1}, {0, 62}, {370, 70}), "0", style.subtitleFont + 8,
                                 style.tripleText, TextAnchor::MiddleCenter, true);

    auto* offline = window.gameObject().AddComponentWith<OfflineMuscleUI>([&](OfflineMuscleUI& o) {
        o.muscleText = &muscle;
        o.multipliedMuscleText = &tripled;
        o.CollectButton = &collect;
        o.rewardedButton = &triple;
    });
    // The click handlers hold this Ref by value and test it on each click, so a click after the
    // component has gone does nothing.
    Ref<OfflineMuscleUI> target = offline;
    collect.onClick += [target] {
        if (target) target->Collect();
    };
    triple.OnClick += [target] {
        if (target) target->Grab2X();
    };
    controls.Register("offline.collect", collect);
    // The rewarded button's inner button is a pointer and may be null; in that case this control
    // name is not registered.
    if (triple.button) controls.Register("offline.triple", *triple.button);
    ui.offlineMuscleUI = offline;
    // Hidden only once everything is wired; the registry still leads to the window through
    // `offlineMuscleUI`.
    window.gameObject().SetActive(false);
    return *offline;
}

}  // namespace bq
