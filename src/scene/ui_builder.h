#pragma once
// Small declarative helpers the screen builders share: one call per widget, with the rect
// given the way a layout designer thinks of it.

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/text_anchor.h"

namespace bq {

class BuyButton;
class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class Preview3D;
class RectTransform;
class RewardedButton;
class Scene;
class ScrollView;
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
    }  // Fills the parent, inset by these margins from each edge.
    static UIPlace Inset(float left, float right, float top, float bottom) {
        return {{0, 0}, {1, 1}, {0, 0}, {left, bottom}, {-(left + right), -(top + bottom)}};
    }
    // Boxes placed by a corner, the way layouts are drawn: `x` in from the parent's side and
    // `y` in from its top or bottom edge. They anchor at that corner of the parent (so they keep
    // their place on any screen height) and pivot at their own centre, so the widget's position
    // is its middle: what the onboarding finger points at and what scales in a pulse.
    static UIPlace TopLeft(float x, float y, Vector2 size) { return Corner({0, 1}, {x, -y}, size); }
    static UIPlace TopRight(float x, float y, Vector2 size) { return Corner({1, 1}, {-x, -y}, size); }
    static UIPlace BottomLeft(float x, float y, Vector2 size) { return Corner({0, 0}, {x, y}, size); }
    static UIPlace BottomRight(float x, float y, Vector2 size) { return Corner({1, 0}, {-x, y}, size); }
    // A box centred across the parent, `y` below its top edge / above its bottom edge.
    static UIPlace TopCentre(float y, Vector2 size) { return Corner({0.5f, 1}, {0, -y}, size); }
    static UIPlace BottomCentre(float y, Vector2 size) { return Corner({0.5f, 0}, {0, y}, size); }
    // A box centred `offset` from the parent's centre.
    static UIPlace Centre(Vector2 offset, Vector2 size) { return At({0.5f, 0.5f}, offset, size); }
    // A box anchored at `corner` whose nearest corner is `offset` from it, pivoting at its centre.
    static UIPlace Corner(Vector2 corner, Vector2 offset, Vector2 size) {
        const auto in = [](float side) { return side < 0.25f ? 0.5f : side > 0.75f ? -0.5f : 0.0f; };
        const Vector2 inward{in(corner.x), in(corner.y)};
        return {corner, corner, {0.5f, 0.5f}, offset + Vector2::Scale(size, inward), size};
    }
    // A strip along the parent's top edge, `height` high, `top` below it, inset `side` each side.
    static UIPlace TopStrip(float top, float height, float side = 0) {
        return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * side, height}};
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

// A picture that takes no touches (icons, backdrops of labels, decorations).
Image& MakeIcon(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                std::string_view sprite);
// An empty object with a rect, hidden when `shown` is false (holders, markers, templates).
GameObject& MakeHolder(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                       bool shown = true);
// A 3D preview widget; it takes no touches.
Preview3D& MakePreview(Scene& scene, Transform& parent, std::string name, const UIPlace& place);
// A one-line text field: a rounded box, its text and a placeholder shown while it is empty.
InputField& MakeInputField(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                           Color back, std::string_view placeholder, int fontSize, Color textColor,
                           Color placeholderColor);
// A vertical scroll list: a masked viewport whose content is a column that grows with its
// children (`content` of the returned view), `spacing` apart, each stretched to its width.
ScrollView& MakeScrollList(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                           float spacing, float padding);
// A paid-purchase button: a money icon and the cost text; its click raises the BuyButton.
BuyButton& MakeBuyButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place, Color color,
                         int fontSize, Color textColor = Color::white());
// A watch-an-ad button: a label, an "AD" tag and the loading icon shown while no rewarded ad is
// ready. Level-gated (`EffectedByMinLevel`) when `levelGated`.
RewardedButton& MakeRewardedButton(Scene& scene, Transform& parent, std::string name, const UIPlace& place,
                                   Color color, std::string_view label, int fontSize, bool levelGated);

}  // namespace ui
}  // namespace bq
