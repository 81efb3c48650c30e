#include "platform/desktop/real_window_size.h"

// Apart from the rest of the front end: Xlib's macros (None, Bool, Status) would clash with
// the game's names.
#include <SDL_syswm.h>

namespace bq {

std::optional<WindowPixels> RealWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
            attributes.width > 0 && attributes.height > 0) {
            return WindowPixels{attributes.width, attributes.height};
        }
    }
#else
    (void)window;
#endif
    return std::nullopt;
}

}  // namespace bq
