#pragma once
// The name label over a character's head.

#include "platform/render/text_mesh.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

// Keeps a character's name label readable: every frame, after the camera has moved, the
// label turns to face the main camera, upright in the world. The character writes the name
// into `Text`.
class Username : public Component {
  public:
    Ref<TextMesh> Text;  // designer: the label's text

    void LateUpdate() override;
};

}  // namespace bq
