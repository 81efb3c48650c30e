/*
 * Opens the window first so the factory sees its real screen; a failed open, an empty factory or a
 * session without a runtime ends with 1.
 */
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

}  // namespace bq
