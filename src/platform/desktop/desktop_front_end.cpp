#include "platform/desktop/desktop_front_end.h"

#include <utility>

#include "platform/desktop/desktop_app.h"
#include "platform/runtime/log.h"

namespace bq {

int RunDesktop(const DesktopOptions& options, const DesktopSessionFactory& makeSession) {
    DesktopApp app(options);
    if (!app.Open()) return 1;
    DesktopSession session = makeSession ? makeSession(app.screen()) : DesktopSession{};
    if (!session.runtime) {
        Log::Error("desktop", "no game session to run");
        return 1;
    }
    return app.Run(std::move(session));
}

const std::vector<KeyboardHelp>& DesktopKeyboardHelp() {
    static const std::vector<KeyboardHelp> keys = {
        {"Mouse", "Tap and drag like a finger"},
        {"Wheel", "Pinch: zoom (Ctrl over buttons)"},
        {"Space", "Tap the character: lift"},
        {"S", "Sell the muscle"},
        {"Esc", "Close the open window"},
        {"H", "Show or hide this help"},
        {"F1", "Debug panel"},
        {"F11", "Full screen"},
        {"F12", "Save a screenshot"},
    };
    return keys;
}

}  // namespace bq
