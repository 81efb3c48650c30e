#include "app/game_controls.h"

#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/control_registry.h"
#include "ui/settings.h"

namespace bq {

namespace {

// The finger a keyboard helper presses with; far from any id a touch screen hands out.
constexpr int kKeyboardFinger = 900;

// A press of a named control as a finger would make it: down now, up in the next frame, at
// the control's centre, so hidden or disabled controls stay deaf to keys as to fingers.
bool PressControl(Runtime& runtime, std::string_view name) {
    auto state = ControlRegistry::Of(runtime).Find(name);
    if (!state || !state->visible || !state->interactable) return false;
    InputFeed& feed = Input::Install(runtime).feed();
    feed.TouchDown(kKeyboardFinger, state->screenRect.center());
    feed.TouchUp(kKeyboardFinger, state->screenRect.center());
    return true;
}

}  // namespace

bool GamePressesControl(Runtime& runtime, std::string_view control) {
    if (control != "close") return false;
    for (const auto& [name, state] : ControlRegistry::Of(runtime).All()) {
        if (name.ends_with(".close") && state.visible && state.interactable) return false;
    }
    Settings* settings = Settings::instance.Get();
    if (!settings || !settings->SettingsMenu || !settings->SettingsMenu->activeInHierarchy()) return false;
    return PressControl(runtime, "settings.open");
}

const FrontEndControls& GameControls() {
    using C = FrontEndCommand;
    static const FrontEndControls controls = [] {
        FrontEndControls c;
        c.keys = {
            {"Space", C::TapView, ""},  {"S", C::Press, "sell"},   {"Escape", C::Close, ""},
            {"H", C::Help, ""},         {"F1", C::DebugPanel, ""}, {"F11", C::FullScreen, ""},
            {"F12", C::Screenshot, ""},
        };
        c.helpTitle = "Keyboard helpers";
        c.help = {
            {"Mouse", "Tap and drag like a finger"},
            {"Wheel", "Pinch: zoom (Ctrl over buttons)"},
            {"Space", "Tap the character: lift", true, C::TapView},
            {"S", "Sell the muscle", true, C::Press},
            {"Esc", "Close the open window", true, C::Close},
            {"H", "Show or hide this help", true, C::Help},
            {"F1", "Debug panel", true, C::DebugPanel},
            {"F11", "Full screen", true, C::FullScreen},
            {"F12", "Save a screenshot", true, C::Screenshot},
        };
        c.helpFooter = "Click or press H to close";
        c.helpHint = "Press H for keyboard help";
        return c;
    }();
    return controls;
}

}  // namespace bq
