#pragma once
// The window's size as the display server has it.

#include <SDL.h>

#include <optional>

namespace bq {

struct WindowPixels {
    int width = 0;
    int height = 0;
};

// SDL takes a full-screen request as done and reports the screen's size from then on (and
// keeps it after the way back), but without a window manager nobody resizes the window. On
// X11 the server knows the truth, so it is asked; elsewhere (Wayland, offscreen) nullopt and
// SDL's own figures stand.
std::optional<WindowPixels> RealWindowSize(SDL_Window* window);

}  // namespace bq
