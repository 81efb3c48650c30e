/*
 * Sets the inherited defaults for text: dark grey, no raycasts.
 */
#include "platform/ui/text.h"

namespace bq {

Text::Text() {
    color = Color(0.196f, 0.196f, 0.196f, 1);
    raycastTarget = false;
}

}  // namespace bq
