#pragma once
// A 3D object shown as a picture in the UI.

#include <memory>

#include "platform/math/vector3.h"
#include "platform/runtime/action.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"
#include "platform/ui/graphic.h"

namespace bq {

class GameObject;
class Texture2D;

// A picture of a 3D object made by a camera looking at it: either a fresh copy of a template
// (model) or a live object (target, which wins when set), turned to targetRotation and seen
// from cameraDistance. This is data for the front end: at the draw stage of a frame in which
// the preview needs a picture (it was just shown, or Refresh was called), the run's
// PreviewRenderer (the desktop's) makes a new texture, or a plain placeholder is used where
// there is none (headless), and onTargetUpdated runs. Each picture is a new texture, so code
// that keeps one (an item's icon) keeps it unchanged.
class Preview3D : public Graphic {
  public:
    Template model;                      // builder of the object to show
    Ref<GameObject> target;              // a live object to show instead, as it is
    Vector3 targetRotation;              // Euler degrees the object is turned to
    float cameraDistance = 1;            // world units from the camera to the object
    int textureSize = 256;               // pixels, square
    std::shared_ptr<Texture2D> texture;  // the last picture; empty before the first
    Action<> onTargetUpdated;            // after texture was replaced

    // Asks for a new picture at the next draw stage.
    void Refresh() { needsRender_ = true; }
    bool needsRender() const { return needsRender_; }
    // The picture is made (called by the EventSystem): stores it and runs onTargetUpdated.
    void CompleteRender(std::shared_ptr<Texture2D> picture);
    // Its picture came due in a frame whose renderer had no room (called by the EventSystem):
    // it is drawn in a later frame with room, without coming due again.
    void WaitForRoom() { waitingForRoom_ = true; }
    bool waitingForRoom() const { return waitingForRoom_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool needsRender_ = true;
    bool waitingForRoom_ = false;
};

}  // namespace bq
