#pragma once
// A scrollable area: content larger than its viewport, moved by dragging.

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/ui/drag_handler.h"

namespace bq {

class RectTransform;

// Moves its content rect inside its viewport as the player drags (vertically unless told
// otherwise) or turns the mouse wheel, and keeps sliding after a flick, slowing down. The
// content never leaves the viewport: content shorter than the viewport stays at the side
// its pivot names (the top for a pivot at the top). Put a RectMask on the viewport to clip the
// content to it, for drawing and for touches.
class ScrollView : public Component, public DragHandler {
  public:
    Ref<RectTransform> content;   // the rect that moves; usually a layout group that fits its children
    Ref<RectTransform> viewport;  // the visible area; empty: this object's own rect
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of sliding
    float scrollSensitivity = 40;     // canvas units per wheel notch
    Action<Vector2> onValueChanged;   // the normalized position, after every move

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0 at the bottom (left), 1 at the top (right) of the scroll range.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event);

    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* View() const;
    // Screen pixels per content unit (the scale of the content's parent).
    Vector2 ContentUnitScale() const;
    // How far (content units) the content must move to be back inside the viewport if it
    // stood at the given anchored position.
    Vector2 OutOfBounds(Vector2 anchoredPosition) const;
    // Moves the content, clamped to the viewport, and tells listeners.
    void MoveContentTo(Vector2 anchoredPosition);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;  // content units per second
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace bq
