#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"
#include "platform/ui/rect_transform.h"

namespace bq {

namespace {

// Offset along one axis that brings [cmin, cmax] back inside [vmin, vmax]; content shorter
// than the view counts as view-long, placed by its pivot.
float AxisOffset(float cmin, float cmax, float vmin, float vmax, float pivot) {
    const float excess = (vmax - vmin) - (cmax - cmin);
    if (excess > 0) {
        cmin -= excess * pivot;
        cmax += excess * (1 - pivot);
    }
    const float minOffset = vmin - cmin;
    const float maxOffset = vmax - cmax;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0;
}

float SafeDivide(float a, float b) {
    return std::abs(b) > 1e-6f ? a / b : 0.0f;
}

}  // namespace

RectTransform* ScrollView::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

Vector2 ScrollView::ContentUnitScale() const {
    const Transform* parent = content ? content->transform().parent() : nullptr;
    if (!parent) return Vector2::one();
    const Vector3 s = parent->lossyScale();
    return {s.x, s.y};
}

Vector2 ScrollView::OutOfBounds(Vector2 anchoredPosition) const {
    const RectTransform* view = View();
    const RectTransform* moving = content.Get();
    if (!view || !moving) return {};
    const Vector2 scale = ContentUnitScale();
    const Vector2 shift = Vector2::Scale(anchoredPosition - moving->anchoredPosition(), scale);
    const Rect v = view->screenRect();
    Rect c = moving->screenRect();
    c.x += shift.x;
    c.y += shift.y;
    const Vector2 pivot = moving->pivot();
    Vector2 offset;
    if (horizontal)
        offset.x = SafeDivide(AxisOffset(c.xMin(), c.xMax(), v.xMin(), v.xMax(), pivot.x), scale.x);
    if (vertical) offset.y = SafeDivide(AxisOffset(c.yMin(), c.yMax(), v.yMin(), v.yMax(), pivot.y), scale.y);
    return offset;
}

void ScrollView::MoveContentTo(Vector2 target) {
    RectTransform* moving = content.Get();
    if (!moving) return;
    const Vector2 current = moving->anchoredPosition();
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    target += OutOfBounds(target);
    if (target == current) return;
    moving->SetAnchoredPosition(target);
    onValueChanged(normalizedPosition());
}

Vector2 ScrollView::normalizedPosition() const {
    const RectTransform* view = View();
    const RectTransform* moving = content.Get();
    if (!view || !moving) return {};
    const Rect v = view->screenRect();
    const Rect c = moving->screenRect();
    const float rangeX = c.width - v.width;
    const float rangeY = c.height - v.height;
    return {rangeX > 0.001f ? (v.xMin() - c.xMin()) / rangeX : 0.0f,
            rangeY > 0.001f ? (v.yMin() - c.yMin()) / rangeY : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = View();
    RectTransform* moving = content.Get();
    if (!view || !moving) return;
    const Rect v = view->screenRect();
    const Rect c = moving->screenRect();
    const Vector2 scale = ContentUnitScale();
    // The content's bottom-left goes to viewMin - n * range.
    const Vector2 range(Mathf::Max(c.width - v.width, 0.0f), Mathf::Max(c.height - v.height, 0.0f));
    const Vector2 shift(v.xMin() - position.x * range.x - c.xMin(),
                        v.yMin() - position.y * range.y - c.yMin());
    MoveContentTo(moving->anchoredPosition() +
                  Vector2(SafeDivide(shift.x, scale.x), SafeDivide(shift.y, scale.y)));
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({normalizedPosition().x, position});
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (!content) return;
    dragging_ = true;
    // From where the finger went down, so the content stays under it past the threshold.
    pointerStart_ = event.pressPosition;
    contentStart_ = content->anchoredPosition();
    velocity_ = {};
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!dragging_ || !content) return;
    const Vector2 scale = ContentUnitScale();
    const Vector2 moved = event.position - pointerStart_;
    MoveContentTo(contentStart_ + Vector2(SafeDivide(moved.x, scale.x), SafeDivide(moved.y, scale.y)));
}

void ScrollView::OnEndDrag(PointerEvent& /*event*/) {
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!content) return;
    Vector2 delta = event.scrollDelta;
    // A vertical list takes a sideways wheel as vertical, and the other way round.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    // Turning the wheel away from the player shows what is above: the content moves down.
    const Vector2 move(-delta.x * scrollSensitivity, -delta.y * scrollSensitivity);
    velocity_ = {};
    MoveContentTo(content->anchoredPosition() + move);
}

void ScrollView::LateUpdate() {
    RectTransform* moving = content.Get();
    if (!moving) return;
    const float dt = runtime().time().unscaledDeltaTime;
    const Vector2 position = moving->anchoredPosition();
    if (dragging_) {
        // The speed of the finger, smoothed, becomes the slide when it lets go.
        if (inertia && dt > 0 && hasPrevious_) {
            const Vector2 now = (position - previousPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
        }
    } else if (inertia && velocity_ != Vector2::zero() && dt > 0) {
        const float keep = std::pow(Mathf::Clamp01(decelerationRate), dt);
        velocity_ *= keep;
        if (std::abs(velocity_.x) < 1) velocity_.x = 0;
        if (std::abs(velocity_.y) < 1) velocity_.y = 0;
        const Vector2 next = position + velocity_ * dt;
        const Vector2 out = OutOfBounds(next);
        // Hitting an end stops the slide along that axis.
        if (out.x != 0) velocity_.x = 0;
        if (out.y != 0) velocity_.y = 0;
        MoveContentTo(next);
    } else {
        velocity_ = {};
        // Content or viewport may have changed size, or code moved the content: keep it inside.
        MoveContentTo(position);
    }
    previousPosition_ = moving->anchoredPosition();
    hasPrevious_ = true;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    hasPrevious_ = false;
}

}  // namespace bq
