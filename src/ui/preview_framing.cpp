#include "ui/preview_framing.h"

#include "character/lift_object.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/preview_3d.h"

namespace bq {

PreviewFraming ReadPreviewFraming(Scene& scene, const Template& model) {
    PreviewFraming framing;
    if (!model) return framing;
    // The framing is designer data on the template's root; a template is a builder, so the
    // only way to read it is to build one copy.
    GameObject* copy = scene.Instantiate(model);
    if (copy == nullptr) return framing;
    if (const LiftObject* lift = copy->GetComponent<LiftObject>()) {
        framing.rotation = lift->ItemUIRot;
        framing.distance = lift->ItemUIScale;
    }
    // Removed at the end of the frame (removing objects in the middle of a frame's update is
    // not safe); hidden at once, so nothing draws or runs it meanwhile.
    copy->SetActive(false);
    scene.Destroy(copy);
    return framing;
}

void ShowModelInPreview(Preview3D& preview, const Template& model) {
    const PreviewFraming framing = ReadPreviewFraming(preview.scene(), model);
    preview.target.Reset();
    preview.model = model;
    preview.targetRotation = framing.rotation;
    preview.cameraDistance = framing.distance;
    preview.Refresh();
}

}  // namespace bq
