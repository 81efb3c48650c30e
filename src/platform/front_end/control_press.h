#pragma once
// The key helpers' presses, made as a finger would make them so hidden or disabled controls
// stay deaf to keys as to fingers. Shared by every front end.

#include <optional>
#include <string_view>

#include "platform/math/vector2.h"

namespace bq {

class PointerInput;
class Runtime;

// A tap at the centre of the named control (or, for "close", of the topmost window's close
// control: the one a tap at its centre reaches). False when no such control shows.
bool PressNamedControl(Runtime& runtime, PointerInput& pointer, std::string_view name);

// A tap on the 3D view near the middle of the screen, never on the interface.
void TapGameView(Runtime& runtime, PointerInput& pointer);

// Where a press of the named control would land ("view": the game view's tap), in surface
// pixels; empty when it shows nowhere.
std::optional<Vector2> ControlPressPoint(Runtime& runtime, std::string_view name);

// Whether the surface point is under a window over the whole game surface whose backdrop takes
// every touch (an advertisement, a notice, the character creator), over its buttons too: there
// the wheel never pinches the camera.
bool TakesAllInputAt(Runtime& runtime, Vector2 surfacePoint);

}  // namespace bq
