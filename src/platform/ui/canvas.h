#pragma once
// The root of a UI tree drawn over the 3D view.

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

class Runtime;

// A screen-space UI tree: everything below its object is drawn over the 3D view, in
// hierarchy order, and takes touches. A root canvas (one with no canvas above it) covers the
// screen: it scales its units from a reference resolution to the screen, so a layout made for
// 1080x1920 fits any phone, and places its object at the screen centre with that scale, which
// makes world positions of UI objects screen pixels (origin bottom-left).
//
// Switching the component off (SetEnabled(false)) hides its whole tree, nested canvases
// included, and takes it out of the hit test; the objects and their components keep running.
// Canvases draw by sortingOrder (higher on top), equal orders in hierarchy order. A nested
// canvas draws inside its parent's order unless overrideSorting gives it its own sortingOrder.
class Canvas : public UIBehaviour {
  public:
    Canvas() : UIBehaviour(Role::Canvas) {}

    enum class ScaleMode {
        ConstantPixelSize,    // one unit is scaleFactor pixels
        ScaleWithScreenSize,  // units follow the screen, matched by width, height or between
    };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};  // pixels the layout is designed for
    float matchWidthOrHeight = 0;  // 0 follow the width (tall phones get more height), 1 the height
    float scaleFactor = 1;         // pixels per unit in ConstantPixelSize mode
    bool overrideSorting = false;  // a nested canvas sorts by its own sortingOrder
    int sortingOrder = 0;          // higher draws on top and is hit first

    // Pixels per unit for a screen of this size: the reference resolution is matched in
    // logarithmic space, so halfway between width and height is a geometric mean.
    static float ScaleFor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);

    // No canvas above this one.
    bool isRootCanvas() const;
    // The root canvas of this tree (this one if it is a root).
    const Canvas& rootCanvas() const;
    // Screen pixels per canvas unit (the root canvas's scale for a nested one).
    float screenScale() const;
    // A root canvas's size in its own units (screen size / scale).
    Vector2 canvasSize() const;
    // A root canvas's rect around its pivot, the screen centre.
    Rect rootRect() const;
    // Draws on its own (a root canvas, or a nested one with overrideSorting).
    bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    // Active, switched on, and no canvas above it is switched off.
    bool visibleInHierarchy() const;

    // Brings every canvas of the run up to date at once (positions and sizes of all widgets),
    // for code that reads positions right after changing the UI.
    static void ForceUpdateCanvases(Runtime& runtime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RectTransform;
    friend class UILayout;

    // A root canvas puts its object at the screen centre with its scale.
    void PlaceOnScreen();

    // The last ScaleFor() this canvas worked out and what from: the walks ask for it several
    // times a frame, and the logarithms cost more than the rest of a root canvas's visit.
    struct KnownScale {
        Vector2 screen{-1, -1};
        Vector2 reference;
        float match = 0;
        float scale = 1;
    };
    mutable KnownScale knownScale_;
};

}  // namespace bq
