#pragma once
// Small declarative helpers the screen builders share: one call per widget, with the rect
// given the way a layout designer thinks of it.

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/text_anchor.h"

namespace bq {

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

// Where a widget sits in its parent: anchors, pivot, offset and size in canvas units.
struct UIPlace {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};

    // A fixed-size box anchored at one point of the parent (0..1 each way).
    static UIPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    // Fills the parent, inset by `margin` on every side.
    static UIPlace Fill(float margin = 0) {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * margin, -2 * margin}};
    }
};

namespace ui {

Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder);
RectTransform& Panel(Scene& scene, Transform& parent, std::string name, const UIPlace& place);
Image& MakeImage(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                 std::string_view sprite = "rounded");
Text& MakeText(Scene& scene, Transform& parent, std::string name, const UIPlace& place, std::string_view text,
               int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = false);
// A rounded button with a centred label; the label is the button's first child.
Button& MakeButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                   std::string_view label, int fontSize = 44, Color labelColor = Color::white());

}  // namespace ui
}  // namespace bq
