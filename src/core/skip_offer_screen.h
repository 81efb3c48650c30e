#pragma once
// What the skip offer schedule needs of the interface: the offer window.

#include <memory>

namespace bq {

class LiftObjectData;

// The object skip offer window as the game manager's schedule sees it. The window itself is
// a view (src/items/view) handed to the manager by the scene, so the rules never reach into
// the interface's code.
class SkipOfferScreen {
  public:
    virtual ~SkipOfferScreen() = default;

    // Fills the window with the trigger weight and the weight two places on, and opens it.
    virtual void ShowOffer(const std::shared_ptr<LiftObjectData>& current,
                           const std::shared_ptr<LiftObjectData>& offered) = 0;
};

}  // namespace bq
