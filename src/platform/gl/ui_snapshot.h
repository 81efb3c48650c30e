#pragma once
// The interface as the front end draws it: a copy of every shown widget, made at the draw stage.
//
// Reads the UI model only and keeps no pointer into the scene, so the copy can be drawn after
// the frame, when widgets destroyed during it are gone. No GL: tested headless.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/text_anchor.h"

namespace bq {

class Runtime;
class Texture2D;

// One widget as drawn.
struct UiShape {
    enum class Kind { Image, Text, Preview } kind = Kind::Image;
    // Screen pixels, y up: bottom-left, top-left, top-right, bottom-right (turns and scales kept).
    std::array<Vector2, 4> corners{};
    Rect clip;
    bool clipped = false;
    Color color;     // the widget's colour times its state tint
    float unit = 1;  // screen pixels per canvas unit
    // Pictures.
    std::shared_ptr<Texture2D> texture;
    std::string sprite;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool button = false;       // the picture of a button: drawn raised
    bool interactable = true;  // its selectable takes presses (or keeps its look without); greyed when not
    // Effects on the picture's object: a flat drop shadow and a soft outer glow.
    bool shadowed = false;
    Color shadowColor;
    Vector2 shadowOffset;  // canvas units, y up
    bool glowing = false;
    Color glowColor;
    float glowSize = 0;  // canvas units
    // Text.
    std::string text;
    float fontSize = 36;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool caret = false;  // the text of the focused input field
};

// Every widget in the event system's draw list of this frame, back to front. Empty texts,
// invisible colours and previews without a picture are left out. Call at the draw stage,
// after the event system built its list.
std::vector<UiShape> CaptureInterface(Runtime& runtime);

}  // namespace bq
