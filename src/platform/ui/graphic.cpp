/*
 * Finds the object's rect on demand and takes the tint from the linked selectable, or white
 * without one.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace bq {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::tint() const {
    const Selectable* source = tintSource_.Get();
    return source ? source->TintFor(*this) : Color::white();
}

}  // namespace bq
