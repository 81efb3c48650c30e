/*
 * Maps between a stored value, a 0..1 fraction and the anchors of the fill and handle. Pointer
 * input becomes a fraction, then a value, and ends in Set, which redraws before it notifies.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/runtime/transform.h"
#include "platform/ui/rect_transform.h"

namespace bq {

float Slider::Clamped(float v) const {
    // The bounds may be given in either order.
    const float lo = Mathf::Min(minValue, maxValue);
    const float hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    // Clamped again on reading, because the bounds are public and can change after value_ was
    // stored.
    return Clamped(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float fraction) {
    // With bounds 10 and 20, a fraction of 0.25 gives 12.5, which Clamped rounds to 13 under
    // wholeNumbers.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(fraction)));
}

void Slider::Set(float v, bool notify) {
    // Compares clamped values: if value_ is 8 and maxValue drops to 5, setting 5 does not notify.
    const float before = value();
    value_ = Clamped(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const auto along = [vertical](float a, float crossValue) {
        return vertical ? Vector2(crossValue, a) : Vector2(a, crossValue);
    };
    if (RectTransform* fill = fillRect.Get()) {
        if (reverse) {
            // Reversed directions fill from the far end: t = 0.25 covers 0.75 to 1.
            fill->SetAnchors(along(1 - t, 0), along(1, 1));
        } else {
            fill->SetAnchors(along(0, 0), along(t, 1));
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reverse ? 1 - t : t;
        handle->SetAnchors(along(at, 0), along(at, 1));
    }
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    // The sliding area is the handle's parent (or the fill's), else the slider itself.
    const RectTransform* area = nullptr;
    for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        // The handle comes first; the fill is tried only if the handle gave no area.
        if (!part || area) continue;
        if (const Transform* parent = part->transform().parent())
            area = parent->gameObject().GetComponent<RectTransform>();
    }
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->screenRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    // Avoids dividing by zero on an empty area.
    if (length <= 0) return;
    float t = vertical ? (screenPosition.y - r.y) / length : (screenPosition.x - r.x) / length;
    // A press 50 pixels into a 200 pixel wide area is 0.25, or 0.75 when running right to left.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the anchors in line with fields set directly, which do not redraw by themselves.
    UpdateVisuals();
}

}  // namespace bq
