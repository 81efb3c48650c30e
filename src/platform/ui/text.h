#pragma once
// A line or block of text in a rect.

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace bq {

// Text drawn inside its rect at the given size (canvas units) and alignment, wrapped at the
// rect's width by the renderer. Unlike pictures, text does not take touches by default
// (raycastTarget starts false), so labels and floating gain texts never block a tap.
class Text : public Graphic {
  public:
    Text();

    std::string text;
    std::string font;   // asset font name; empty: the default font
    int fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

}  // namespace bq
