#pragma once
// A slider: a value between two bounds set by dragging a handle.

#include "platform/runtime/action.h"
#include "platform/runtime/ref.h"
#include "platform/ui/drag_handler.h"
#include "platform/ui/selectable.h"

namespace bq {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider (at
// once, without a drag threshold) and shown by a fill and a handle whose anchors the slider
// moves. With wholeNumbers it snaps to integers, so a 0..1 slider works as a two-position
// switch. onValueChanged runs whenever the value changes, by the player or by SetValue.
class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // anchored at the value; its parent is the sliding area
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Action<float> onValueChanged;

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool usesDragThreshold() const override { return false; }

    void OnEnable() override;

  private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    // Moves the fill and the handle to the value.
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPosition);

    float value_ = 0;
};

}  // namespace bq
