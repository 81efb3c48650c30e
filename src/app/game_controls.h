#pragma once
// The game's keys and keyboard help, handed to whichever front end plays it.

#include <string_view>

#include "platform/front_end/front_end_controls.h"

namespace bq {

class Runtime;

// Space lifts, S sells, Esc closes the open window, H shows the help, F1 the debug panel,
// F11 full screen, F12 a screenshot; the help overlay lists them with the mouse and wheel.
const FrontEndControls& GameControls();

// The game's part of a key's press of CONTROL, asked before the front end presses it itself:
// Esc ("close") on the settings panel, whose only control is its toggle. Windows with a close
// control are the front end's to close (it presses the topmost one), so this answers only when
// none is showing and the panel is open. True when it pressed.
bool GamePressesControl(Runtime& runtime, std::string_view control);

}  // namespace bq
