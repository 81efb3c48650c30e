#pragma once
// Clipping of a subtree to a rect.

#include "platform/ui/ui_behaviour.h"

namespace bq {

// Clips everything below its object to the object's rect, for drawing and for touches: a
// widget scrolled out of a masked viewport is neither seen nor hit. Its own graphic is not
// clipped.
class RectMask : public UIBehaviour {
  public:
    RectMask() : UIBehaviour(Role::Mask) {}
};

}  // namespace bq
