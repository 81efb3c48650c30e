#include "lift_object_models.h"

namespace bq::modelgen {

std::vector<std::pair<std::string, std::function<OutModel()>>> LiftObjectModels() {
    return {};
}

}  // namespace bq::modelgen
