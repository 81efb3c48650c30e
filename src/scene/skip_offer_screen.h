#pragma once
// The one-time skip offer window.

namespace bq {

class ObjectSkipOffer;
class Scene;
class UIManager;
struct HudScreen;

// Builds the skip offer window (hidden) over the HUD: the trigger weight and the weight two
// places on side by side with their names and muscle per lift, a watch-an-ad button and the
// decline button that appears after its delay. Sets `objectSkipOffer` of the registry and
// registers the controls "skip.watch" and "skip.nothanks".
ObjectSkipOffer& BuildSkipOfferScreen(Scene& scene, UIManager& ui, const HudScreen& hud);

}  // namespace bq
