#include "scene/settings_screen.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/settings.h"

namespace bq {

namespace {

// The panel's look and layout: a dark card under the settings button, at the top right, with
// one row per switch (label on the left, switch on the right). The card covers only the
// screen's edge, and only while it is open.
struct SettingsStyle {
    Vector2 panelSize{480, 340};
    float panelTop = 165;  // under the top bar
    float margin = 24;
    Vector2 switchSize{170, 80};
    float handleSize = 68;

    Color panelColor{0.12f, 0.14f, 0.22f, 1};  // opaque: nothing of the HUD shows through
    Color title = Color::white();
    Color label{0.9f, 0.92f, 0.96f};
    Color track{0.26f, 0.28f, 0.36f};
    Color greyed{0.62f, 0.64f, 0.68f};
    Color green{0.3f, 0.78f, 0.38f};

    int titleFont = 46;
    int labelFont = 40;
};

// A two-position switch: a slider (0 off, 1 on) whose handle is its own image, under a clear
// button that takes the taps. The slider itself never sees a pointer, so a tap always flips
// the choice instead of dragging the handle.
Slider& BuildSwitch(Scene& scene, Transform& parent, const char* name, float y, const SettingsStyle& style,
                    Button*& toggle) {
    Image& track =
        ui::MakeIcon(scene, parent, name, UIPlace::TopRight(30, y, style.switchSize), style.track, "pill");
    Slider* slider = track.gameObject().AddComponent<Slider>();
    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = 1;
    const float inset = style.handleSize * 0.5f + 6;
    RectTransform& area =
        ui::Panel(scene, track.transform(), "HandleArea", UIPlace::Inset(inset, inset, 0, 0));
    Image& handle =
        ui::MakeIcon(scene, area.transform(), "Handle",
                     {{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {style.handleSize, -12}}, style.green, "circle");
    slider->handleRect = &RectTransform::Of(handle.gameObject());
    slider->targetGraphic = &handle;

    Image& cover = ui::MakeImage(scene, track.transform(), "Toggle", UIPlace::Fill(), Color::clear(), "");
    toggle = cover.gameObject().AddComponent<Button>();
    // The clear cover must not tint the handle when pressed.
    toggle->targetGraphic = &cover;
    return *slider;
}

}  // namespace

void BuildSettingsScreen(Scene& scene, const HudScreen& hud) {
    const SettingsStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    // The component sits on an object that is always active, so it loads on the first frame.
    GameObject& holder = ui::MakeHolder(scene, *hud.overlay, "Settings", UIPlace::Fill());
    Image& panel =
        ui::MakeImage(scene, holder.transform(), "SettingsMenu",
                      UIPlace::TopRight(style.margin, style.panelTop, style.panelSize), style.panelColor);
    Transform& p = panel.transform();
    ui::MakeText(scene, p, "Title", UIPlace::TopStrip(20, 70, 30), "SETTINGS", style.titleFont, style.title,
                 TextAnchor::MiddleLeft, true);
    ui::MakeText(scene, p, "HapticLabel", UIPlace::TopLeft(30, 120, {260, 80}), "Vibration", style.labelFont,
                 style.label, TextAnchor::MiddleLeft);
    ui::MakeText(scene, p, "SoundLabel", UIPlace::TopLeft(30, 230, {260, 80}), "Sound", style.labelFont,
                 style.label, TextAnchor::MiddleLeft);
    Button* hapticToggle = nullptr;
    Button* soundToggle = nullptr;
    Slider& haptic = BuildSwitch(scene, p, "Haptic", 120, style, hapticToggle);
    Slider& sound = BuildSwitch(scene, p, "Sound", 230, style, soundToggle);

    Settings* settings = holder.AddComponentWith<Settings>([&](Settings& s) {
        s.Haptic = &haptic;
        s.Sound = &sound;
        s.Greyed = style.greyed;
        s.Green = style.green;
        s.SettingsMenu = &panel.gameObject();
    });
    Ref<Settings> target = settings;
    hapticToggle->onClick += [target] {
        if (target) target->ChangeHaptic();
    };
    soundToggle->onClick += [target] {
        if (target) target->ChangeSound();
    };
    hud.settingsButton->onClick += [target] {
        if (target) target->ShowCloseSettings();
    };
    controls.Register("settings.open", *hud.settingsButton);
    controls.Register("settings.haptic", *hapticToggle);
    controls.Register("settings.sound", *soundToggle);
    panel.gameObject().SetActive(false);
}

}  // namespace bq
