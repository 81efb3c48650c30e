#pragma once
// The lift object component on the root of each weight's 3D model.

#include <memory>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/runtime/component.h"

namespace bq {

class LiftObjectData;

// A copy of a weight's 3D model: which item it shows, how it sits in the hand and how the
// HUD's previews frame it.
class LiftObject : public Component {
  public:
    std::shared_ptr<LiftObjectData> ObjectInfo;  // the item this copy shows; set when it is made
    Quaternion HoldRot;                          // designer: local rotation in the hand
    Vector3 ItemUIRot;                           // designer: Euler angles (degrees) in UI previews
    float ItemUIScale = 3;                       // designer: camera distance of UI previews
};

}  // namespace bq
