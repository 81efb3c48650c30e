#include "app/game_controls.h"

namespace bq {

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
