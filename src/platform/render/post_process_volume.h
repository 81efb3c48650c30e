#pragma once

#include <memory>

#include "platform/render/post_process_profile.h"
#include "platform/runtime/component.h"

namespace bq {

// A scene component that applies a post-processing profile to the cameras it covers; the desktop
// renderer draws the profile's effects. The profile may be shared between volumes.
class PostProcessVolume : public Component {
  public:
    std::shared_ptr<PostProcessProfile> profile;  // designer; none means no effects
};

}  // namespace bq
