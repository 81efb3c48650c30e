#pragma once
// A scene marker for test builds, and the routine that keeps an object hidden.

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace bq {

class Transform;

// Marks a scene as a test scene (`IsTest`, set by the designer, read by no code).
class TestManager : public Component {
  public:
    bool IsTest = false;  // designer

    // Hides the object of `obj` at once and again every frame until the routine is stopped,
    // so code that shows it meanwhile is overruled on the next frame. Ends when the object is
    // gone.
    static Routine HideObject(Transform* obj);
};

}  // namespace bq
