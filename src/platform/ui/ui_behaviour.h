#pragma once
// Base of the UI's own components, so the layout can tell them apart cheaply.

#include "platform/runtime/component.h"

namespace bq {

// A component of the UI layer. It carries its role, so the layout pass, which visits every
// UI object several times a frame, sorts an object's components with one cast each instead
// of one per kind it looks for.
class UIBehaviour : public Component {
  public:
    enum class Role { Rect, Canvas, Graphic, LayoutGroup, Mask, Selectable };

    Role uiRole() const { return role_; }

  protected:
    explicit UIBehaviour(Role role) : role_(role) {}

  private:
    Role role_;
};

}  // namespace bq
