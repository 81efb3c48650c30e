#pragma once
// One entry of the powerup catalogue: `PowerupManager.PowerupClass`.

#include "platform/math/color.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_records.h"

namespace bq {

class Powerup;

// A catalogue entry: the stored fields (merged from the remote catalogue and the save by
// `powerupName`) and what the designer authors beside them, which is never stored.
struct PowerupClass : PowerupClassRecord {
    Template powerup;                     // designer: copied under the character to run it
    Template Visual;                      // designer: the large visual of the offer popup
    Color PowerupColor = Color::white();  // designer: tint of its buttons and popup
    Template VisualIcon;                  // designer: the icon of its buttons and indicators
    Ref<bq::Powerup> workingPowerup;      // the object made by the latest activation
};

}  // namespace bq
