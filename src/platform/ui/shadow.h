#pragma once
// A drop shadow under a picture.

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/runtime/component.h"

namespace bq {

// Draws a copy of its object's picture behind it, moved by effectDistance (canvas units, y
// up) and filled with effectColor: the flat shadow of a card or button.
class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{0, -10};
};

}  // namespace bq
