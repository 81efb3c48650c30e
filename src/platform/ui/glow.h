#pragma once
// A soft glow around a picture.

#include "platform/math/color.h"
#include "platform/runtime/component.h"

namespace bq {

// Draws a soft halo of `color` around its object's picture, `size` canvas units wide, behind
// it: the outline glow of a window that should catch the eye.
class Glow : public Component {
  public:
    Color color = Color::white();
    float size = 28;
};

}  // namespace bq
