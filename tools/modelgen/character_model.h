#pragma once
// The character model: the body with its three growth shapes, the head, both looks' hair,
// the skeleton and the points the game finds by name.

#include "glb_writer.h"

namespace bq::modelgen {

OutModel BuildCharacterModel();

}  // namespace bq::modelgen
