#pragma once
// The versus battle controller, as the HUD reaches it.

#include "platform/runtime/component.h"

namespace bq {

// The versus mode: matchmaking, the timed lift battle and its results. For now it only has
// the entry the HUD's battle button calls; the battle itself comes with the versus mode.
class VersusMatch : public Component {
  public:
    // Opens the versus screen. Logs and does nothing until the versus mode exists.
    void ShowVersusMatch();
};

}  // namespace bq
