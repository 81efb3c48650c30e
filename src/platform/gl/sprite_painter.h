#pragma once
// The interface's pictures, drawn from shapes: panels, buttons and the game's icons.

#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace bq {

class Painter2D;

// The sprite names an Image may ask for (Image::sprite), with what they draw. The screens pick
// from these; a name not listed is drawn as "rounded" (and logged once).
//   rounded  a rounded rectangle            pill     fully rounded ends
//   circle   a disc (an ellipse in a non-square rect)
//   panel    a window card with a soft shadow
//   money    a banknote                    coin     a gold coin
//   muscle   a flexed arm                  finger   the tap hint's pointing hand
//   star, lock, close (a cross), check, plus, arrow (pointing right), play (an ad's video),
//   gear, heart, bolt, clock, trophy, dumbbell, spinner (dots round a ring, for a loading
//   wait; turn the image to animate it)
// Every sprite is tinted by the image's colour: its main part takes the colour, its details
// lighter and darker shades of it.
const std::vector<std::string_view>& SpriteNames();
bool IsSpriteName(std::string_view name);

// Draws sprite NAME filling R (painter pixels, y down) in COLOR. UNIT is pixels per canvas
// unit, for radii and outlines that should not grow with the rect. False for an unknown name.
bool DrawSprite(Painter2D& painter, std::string_view name, const Rect& r, Color color, float unit);

// The corner radius "rounded" uses for a rect: a fifth of its short side, at most 28 units.
float RoundedRadius(const Rect& r, float unit);

}  // namespace bq
