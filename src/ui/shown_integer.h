#pragma once
// A whole number's text on a HUD label, kept between frames.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/text.h"

namespace bq {

// The plain decimal text of a whole number (std::to_string's), made again only when the number
// changes and written onto the label only when the label differs from it (which also puts back
// a text something else wrote over). The panels show a gain or a count every frame; it changes
// far less often.
class ShownInteger {
  public:
    void Show(Text& text, std::int64_t value) {
        if (!value_ || *value_ != value) {
            text_ = std::to_string(value);
            value_ = value;
        }
        if (text.text != text_) text.text = text_;
    }

  private:
    std::optional<std::int64_t> value_;
    std::string text_;
};

}  // namespace bq
