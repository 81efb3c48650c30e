#pragma once
// The key helpers' presses, made as a finger would make them so hidden or disabled controls
// stay deaf to keys as to fingers. Shared by every front end.

#include <string_view>

namespace bq {

class PointerInput;
class Runtime;

// A tap at the centre of the named control (or, for "close", of the topmost window's close
// control: the one a tap at its centre reaches). False when no such control shows.
bool PressNamedControl(Runtime& runtime, PointerInput& pointer, std::string_view name);

// A tap on the 3D view near the middle of the screen, never on the interface.
void TapGameView(Runtime& runtime, PointerInput& pointer);

}  // namespace bq
