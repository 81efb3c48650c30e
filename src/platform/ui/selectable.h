#pragma once
// Base of the widgets the player presses: buttons, sliders, input fields.

#include "platform/math/color.h"
#include "platform/runtime/ref.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

class Graphic;
class Image;

// The state colours a selectable multiplies into its target graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};  // not interactable: greyed, half seen
    float colorMultiplier = 1;
};

// A widget that takes presses. It needs a graphic with raycastTarget on its object or below
// to be hit; the EventSystem hands it the press of a pointer that went down over it and the
// release of that pointer. While not interactable it still catches the press (nothing behind
// it reacts) but does nothing and is drawn with the disabled tint.
class Selectable : public UIBehaviour {
  public:
    Selectable() : UIBehaviour(Role::Selectable) {}

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by the state; defaults to the graphic on this object
    ColorBlock colors;

    // The target graphic as an image (the "button's image" game code recolours).
    Image* image() const;
    // Interactable and its object active and the component on.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer that went down over it is still down (and it was interactable then).
    bool isPressed() const { return pressed_; }
    // The tint for graphic: this selectable's state colour if graphic is its target.
    Color TintFor(const Graphic& graphic) const;

    virtual void OnPointerDown(PointerEvent& event);
    virtual void OnPointerUp(PointerEvent& event);
    // The pointer went up over the same selectable it went down on.
    virtual void OnPointerClick(PointerEvent& /*event*/) {}

    // Makes the target graphic take its tint from this selectable (done on enable and at
    // every layout, so a target assigned later is tinted too).
    void ClaimTargetGraphic();
    // Claiming would change nothing: no target, or one that takes its tint from this already.
    bool HoldsTargetGraphic() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace bq
