#pragma once
// The rating prompt's opening and closing, drawn from its animation controller.

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Animator;
class Image;
class Selectable;
class Transform;

// Follows the prompt's animator each frame: while it plays `openingState` the card grows in
// with a small overshoot and the backdrop darkens; while it plays `closingState` the card
// shrinks away and the backdrop clears; otherwise both rest. The states carry only time and
// events, so the look lives here. The controls take presses only while the card rests open:
// a tap meant for the character must not rate while the card grows under the finger.
class PromptMotion : public Component {
  public:
    Ref<bq::Animator> animator;  // designer
    Ref<Transform> card;         // designer: scaled 0..1
    Ref<Image> backdrop;         // designer: its alpha goes 0..backdropAlpha
    float backdropAlpha = 0.7f;
    std::vector<Ref<Selectable>> restingControls;  // designer: interactable only at rest
    std::string openState = "Open";
    std::string openingState = "Opening";
    std::string closingState = "Closing";

    void LateUpdate() override;
};

}  // namespace bq
