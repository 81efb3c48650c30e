#pragma once
// The HUD's battle button with its level lock.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class GameObject;
class Text;

// The battle button's lock: a bar over the button saying from which level ("OBJ 5") the versus
// battle opens. The bar goes away for good once the player reaches that level.
class BattleButton : public Component {
  public:
    Ref<Text> LockLevelText;            // "OBJ " and the unlock level
    Ref<GameObject> LockBar;            // shown until the unlock level
    std::int32_t lockedLevelUntil = 5;  // level the battle opens at; remote on the first frame

    void Start() override;
    void Update() override;
};

}  // namespace bq
