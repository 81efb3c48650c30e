#pragma once
// The versus match card: what each lifter brings to the fight.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Preview3D;
class Text;

// A plain holder of the card's widgets, filled by the versus mode: each side's weight preview,
// muscle per lift and lift speed.
class LiftBattlePlayerInfo : public Component {
  public:
    Ref<Preview3D> PlayerItemView;   // the player's weight
    Ref<Preview3D> EnemyItemView;    // the opponent's weight
    Ref<Text> PlayerMuscleText;      // the player's muscle per lift
    Ref<Text> EnemyMuscleText;       // the opponent's muscle per lift
    Ref<Text> PlayerClickSpeedText;  // the player's seconds per lift
    Ref<Text> EnemyClickSpeedText;   // the opponent's seconds per lift
};

}  // namespace bq
