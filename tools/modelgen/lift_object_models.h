#pragma once
// The weights' and genetic items' models, one builder per model kind.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "glb_writer.h"

namespace bq::modelgen {

// File name (the kind's name + ".glb") and builder of every lift object model.
std::vector<std::pair<std::string, std::function<OutModel()>>> LiftObjectModels();

}  // namespace bq::modelgen
