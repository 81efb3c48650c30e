#pragma once
// The game's icon, drawn from shapes: the window icon, the installed desktop icon and the web app's.

#include "platform/gl/screenshot.h"

namespace bq {

// A SIZE x SIZE RGBA picture: a dumbbell on a warm rounded tile. Pure CPU, no GL.
Picture DrawAppIcon(int size);

}  // namespace bq
