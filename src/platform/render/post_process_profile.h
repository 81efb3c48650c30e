#pragma once

#include <optional>
#include <string>

#include "platform/render/depth_of_field.h"

namespace bq {

// A set of post-processing effects shared by the volumes that use it. Only depth of field
// exists so far; an effect that is absent is not drawn.
struct PostProcessProfile {
    std::string name;
    std::optional<DepthOfField> depthOfField;
};

}  // namespace bq
