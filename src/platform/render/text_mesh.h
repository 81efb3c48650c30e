#pragma once
// Text placed in the 3D scene (a name over a character's head).

#include <string>

#include "platform/math/color.h"
#include "platform/runtime/component.h"

namespace bq {

// A line of text drawn in the world at its object's position, centred on it. It is read from
// the side its forward axis points away from, as a sign is read by someone looking along the
// sign's forward: to face a viewer, turn its forward from the viewer towards the text.
class TextMesh : public Component {
  public:
    std::string text;
    float characterSize = 0.25f;  // world height of a line before the object's scale
    Color color = Color::white();
    Color outlineColor = Color::black();  // drawn around the glyphs so the text reads on any sky
    // Share of the view's height at its top the text keeps out of (where the HUD's bars are):
    // a label that would rise into it stops at its edge.
    float topClearance = 0;
};

}  // namespace bq
