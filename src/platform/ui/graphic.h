#pragma once
// Base of the widgets that put something on the screen.

#include "platform/math/color.h"
#include "platform/runtime/ref.h"
#include "platform/ui/ui_behaviour.h"

namespace bq {

class RectTransform;
class Selectable;

// Something drawn in its object's rect (an image, a text, a 3D preview). It is drawn while its
// object is active, the component switched on and its canvas shown; with raycastTarget set it
// also takes touches there, and so stops them from reaching the 3D view or widgets beneath.
class Graphic : public UIBehaviour {
  public:
    Graphic() : UIBehaviour(Role::Graphic) {}

    Color color = Color::white();
    bool raycastTarget = true;  // takes touches over its rect

    // nullptr when the object has no RectTransform (it is then a zero-size rect).
    RectTransform* rectTransform() const;
    // The state colour of the button, slider or field this graphic shows (pressed, disabled),
    // multiplied into color when drawing; white when nothing tints it.
    Color tint() const;
    // What the front end draws: color times tint.
    Color drawColor() const { return color * tint(); }

  private:
    friend class Selectable;
    Ref<Selectable> tintSource_;
};

}  // namespace bq
