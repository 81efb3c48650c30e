/*
 * Keeps the pressed state and turns it, with interactable, into a tint that the target graphic
 * looks up through its tintSource_. Awake picks a default target before claiming it.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace bq {

// Null when there is no target or it is another kind of graphic.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

Color Selectable::TintFor(const Graphic& graphic) const {
    // White leaves a multiplied colour unchanged, so a switched-off selectable shows no disabled
    // tint.
    if (targetGraphic.Get() != &graphic || !isActiveAndEnabled()) return Color::white();
    const Color state = !interactable ? colors.disabledColor
                        : pressed_    ? colors.pressedColor
                                      : colors.normalColor;
    return state * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEvent& /*event*/) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEvent& /*event*/) {
    // Clears even if interactable was turned off during the press.
    pressed_ = false;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ClaimTargetGraphic();
}

void Selectable::OnEnable() {
    ClaimTargetGraphic();
}

void Selectable::OnDisable() {
    pressed_ = false;
}

void Selectable::ClaimTargetGraphic() {
    // Held already is the rule (every walk claims again): no new reference made then.
    Graphic* graphic = targetGraphic.Get();
    // Takes the graphic over from another selectable; the last to claim it wins.
    if (graphic && graphic->tintSource_.Get() != this) graphic->tintSource_ = this;
}

bool Selectable::HoldsTargetGraphic() const {
    const Graphic* graphic = targetGraphic.Get();
    return !graphic || graphic->tintSource_.Get() == this;
}

}  // namespace bq
