#pragma once
// The visible widgets of the run, in draw order.

#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace bq {

class Canvas;
class Graphic;

// One graphic to draw, laid out in screen pixels (origin bottom-left).
struct UIDrawItem {
    Graphic* graphic = nullptr;  // an Image, a Text or a Preview3D
    Rect rect;                   // the graphic's rect on the screen (box around it if turned)
    Rect clip;                   // drawn and hit only inside this, when clipped
    bool clipped = false;
    float scale = 1;                 // screen pixels per canvas unit here (font sizes)
    Color color;                     // colour times the state tint of its selectable
    const Canvas* canvas = nullptr;  // the canvas whose sorting order it draws in
};

// Every shown graphic of the run, back to front: by canvas sorting order, then hierarchy
// order (a parent before its children, siblings in order). The front end draws it as is; the
// hit test walks it from the front. Pointers are valid until the UI changes (build a new list
// each frame).
class UIDrawList {
  public:
    std::vector<UIDrawItem> items;

    // The front-most graphic with raycastTarget whose rect (and clip) holds the screen point.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Its item, or nullptr.
    const UIDrawItem* RaycastItem(Vector2 screenPoint) const;
};

}  // namespace bq
