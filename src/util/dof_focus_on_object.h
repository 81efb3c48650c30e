#pragma once

#include <memory>

#include "platform/render/post_process_profile.h"
#include "platform/render/post_process_volume.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"

namespace bq {

// Keeps the camera's depth-of-field focus on the object it sits on: every frame the focus
// distance becomes the object's depth along the camera's view axis.
class DOFFocusOnObject : public Component {
  public:
    Ref<Transform> cam;                           // designer: the camera's transform
    Ref<PostProcessVolume> postProcessingVolume;  // designer: its profile holds the effect
    float aperture = 5.6f;                        // designer: f-stop, 0.1..32
    int focalLength = 20;                         // designer: millimetres, 1..300

    // The volume's profile, or none when there is no volume.
    std::shared_ptr<PostProcessProfile> PostProfile() const;

    // Nothing happens while the profile, its depth-of-field effect or the camera is missing.
    // An object behind the camera gets a negative focus distance. Aperture and focal length
    // are clamped into their designer ranges.
    void Update() override;
};

}  // namespace bq
