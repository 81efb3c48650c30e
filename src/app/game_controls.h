#pragma once
// The game's keys and keyboard help, handed to whichever front end plays it.

#include "platform/front_end/front_end_controls.h"

namespace bq {

// Space lifts, S sells, Esc closes the open window, H shows the help, F1 the debug panel,
// F11 full screen, F12 a screenshot; the help overlay lists them with the mouse and wheel.
const FrontEndControls& GameControls();

}  // namespace bq
