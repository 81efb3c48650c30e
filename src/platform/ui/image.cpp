/*
 * Keeps the fill amount within 0 to 1 and cuts a rect down to the part a bar shows.
 */
#include "platform/ui/image.h"

#include "platform/math/mathf.h"
#include "platform/math/texture2d.h"

namespace bq {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Rect Image::FilledRect(const Rect& rect) const {
    if (type != Type::Filled || fillMethod == FillMethod::Radial360) return rect;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = rect.width * fillAmount_;
        // Filled from the right, width 200 at 0.25 starts 150 in and is 50 wide.
        return {fillOrigin == 1 ? rect.xMax() - w : rect.x, rect.y, w, rect.height};
    }
    const float h = rect.height * fillAmount_;
    return {rect.x, fillOrigin == 1 ? rect.yMax() - h : rect.y, rect.width, h};
}

}  // namespace bq
