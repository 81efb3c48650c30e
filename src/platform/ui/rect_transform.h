#pragma once
// Where a UI object sits inside its parent's rectangle.

#include <array>
#include <string>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/runtime/layout_changes.h"
#include "platform/runtime/transform.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

class GameObject;
class Scene;
class Transform;

// The rectangle of a UI object, given relative to its parent's rectangle the way UI designers
// think: anchors (fractions of the parent rect, min and max corner), a pivot (fraction of the
// object's own rect, its origin and the point it scales about), the anchored position (pivot
// offset from the anchor reference point) and the size delta (size beyond the anchors' span).
// Units are the canvas's units (reference pixels), not screen pixels.
//
// The rect drives the x and y of its object's local position: setters write the Transform at
// once, and the UI layout keeps it current when a parent's rect changes (a screen resize, a
// layout group). Moving the Transform directly (a tween, SetPosition to a screen point) is
// adopted: the anchored position shifts by the same amount the next time the rect is read or
// laid out. Whatever local x and y the object had before its RectTransform first applied itself
// is replaced. The object's world position is its pivot in screen pixels, as for objects on a
// screen-space canvas in other engines, and its local scale scales the widget about its pivot.
//
// An object under a canvas without a RectTransform counts as a zero-size rect at its local
// origin.
class RectTransform : public UIBehaviour {
  public:
    RectTransform() : UIBehaviour(Role::Rect) {}

    enum class Axis { Horizontal, Vertical };

    // A new active UI object with a RectTransform, as the scene's builders make them.
    static RectTransform* Create(Scene& scene, std::string name, Transform* parent = nullptr);
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Everything at once (one write of the Transform).
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
               Vector2 sizeDelta);
    // Fills the parent rect, inset by the given margins (left, bottom) and (right, top).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    // Changes the size delta so the rect is this long along axis, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in the object's own units, relative to its pivot (x and y are minus pivot times
    // size), from the parent's current rect.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The rect's corners in world space (screen pixels for a screen canvas), from the current
    // transforms: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-pixel box around the world corners. Current as of the last layout: call
    // LayoutRebuilder::ForceRebuildLayoutImmediate first when a parent has just changed.
    Rect screenRect() const;

    // The rect an object offers its children: a root canvas's rect, a RectTransform's rect,
    // or the zero rect at the origin for anything else.
    static Rect LocalRectOf(const GameObject& object);
    // The rect of object's parent in the parent's units (zero rect for a root object).
    static Rect ParentRectOf(const GameObject& object);

  private:
    friend class UILayout;
    friend class LayoutGroup;

    // Rect and local position for a given parent rect.
    Rect RectFor(const Rect& parent) const;
    Vector2 LocalPositionFor(const Rect& parent) const;
    // Takes in a move someone made to the Transform since this rect last wrote it.
    void Adopt() const;
    // Writes the Transform's local x and y for the parent's current rect / the given one.
    void Apply();
    void ApplyWith(const Rect& parent);
    // Layout groups set their children through this; the layout pass applies it.
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    void SetDrivenSizeDelta(Vector2 sizeDelta);
    // Stores a value of the rect; a change to the bit is one the layout must see.
    template <class T>
    void Store(T& field, const T& value) {
        if (LayoutChanges::SameBits(field, value)) return;
        field = value;
        transform().LayoutChanged();
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 written_;  // local x, y this rect last wrote to the Transform
    bool hasWritten_ = false;
};

}  // namespace bq
