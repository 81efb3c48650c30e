#pragma once
// The upgrades panel.

#include "platform/runtime/component.h"

namespace bq {

// The full-screen upgrades panel (its rows are Upgrade components below it). Only one
// full-screen page is open at a time: opening this one closes the shop.
class UpgradesPage : public Component {
  public:
    // The upgrades button and the panel's close control: shows the panel, closing any other
    // open page, or hides it.
    void OpenCloseUpgradesPage();
};

}  // namespace bq
