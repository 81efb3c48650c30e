#pragma once
// Camera projection lives with the camera data; this header is kept for code that names the maths.

#include "platform/math/camera.h"
