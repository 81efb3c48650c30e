#pragma once
// The interface's pictures: the widget frames the renderer knows, and icons from a sprite book.

#include <string_view>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace bq {

class Painter2D;
class SpriteBook;

// The frames every interface has, drawn to fill the image's rect:
//   rounded  a rounded rectangle            pill     fully rounded ends
//   circle   a disc (an ellipse in a non-square rect)
//   panel    a window card with a soft shadow
bool IsFrameName(std::string_view name);

// Whether NAME draws: a frame, or a sprite of BOOK (which may be null).
bool IsSpriteName(std::string_view name, const SpriteBook* book);

// Draws frame or sprite NAME filling R (painter pixels, y down) in COLOR. UNIT is pixels per
// canvas unit, for radii and outlines that should not grow with the rect. Icons keep their
// proportions: a square centred in R. False for a name neither knows.
bool DrawSprite(Painter2D& painter, const SpriteBook* book, std::string_view name, const Rect& r, Color color,
                float unit);

// The corner radius "rounded" uses for a rect: a fifth of its short side, at most 28 units.
float RoundedRadius(const Rect& r, float unit);
// The corner radius the rounded frames ("rounded", "pill", "circle", "panel") are drawn with in
// R; 0 for any other name.
float FrameRadius(std::string_view name, const Rect& r, float unit);

}  // namespace bq
