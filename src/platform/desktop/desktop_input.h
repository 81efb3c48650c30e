#pragma once
// Turns SDL's mouse, touch, wheel and text events into the runtime's input feed, as a phone
// player's fingers.

#include <SDL.h>

#include "platform/front_end/pointer_input.h"
#include "platform/input/input_feed.h"

namespace bq {

// SDL's events into PointerInput. The touches SDL makes up from the mouse and the mouse
// events it makes up from touches are dropped; touch-screen coordinates (0..1 of the window)
// become window units.
class DesktopInput : public PointerInput {
  public:
    // Feeds one event; returns whether it was input this class handles. NOW in seconds.
    bool Handle(const SDL_Event& event, InputFeed& feed, double now);
};

}  // namespace bq
