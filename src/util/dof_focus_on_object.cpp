/*
 * Measures the object's depth along the camera's view axis and writes it, with the clamped lens
 * settings, into the shared profile.
 */
#include "util/dof_focus_on_object.h"

#include <algorithm>

namespace bq {

std::shared_ptr<PostProcessProfile> DOFFocusOnObject::PostProfile() const {
    PostProcessVolume* volume = postProcessingVolume.Get();
    return volume ? volume->profile : nullptr;
}

void DOFFocusOnObject::Update() {
    std::shared_ptr<PostProcessProfile> profile = PostProfile();
    Transform* camera = cam.Get();
    if (!profile || !profile->depthOfField || !camera) return;
    DepthOfField& dof = *profile->depthOfField;
    // With a unit forward vector, an object 4 ahead and 3 sideways gives 4, not 5.
    dof.focusDistance = Vector3::Dot(transform().position() - camera->position(), camera->forward());
    dof.aperture = std::clamp(aperture, 0.1f, 32.0f);
    dof.focalLength = static_cast<float>(std::clamp(focalLength, 1, 300));
}

}  // namespace bq
