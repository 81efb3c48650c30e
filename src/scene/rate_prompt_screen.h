#pragma once
// The rating prompt.

namespace bq {

class AnimatorController;
class RateScreen;
class Scene;

// The prompt's controller: "Hidden" until the first "Close" trigger, then "Opening" (raises
// ReviewAndroid at its start), "Open" until the next "Close", then "Closing" (raises
// CloseRateUI at its end) and "Hidden" again.
AnimatorController MakeRatePromptController();

// Builds the rating prompt on its own canvas, over the HUD and under the banner and the ad
// overlays: RateScreen, CloseRate and the controller on an object that survives scene changes,
// the window "RateUI" (hidden) with five stars. Registers "rate.star:1" ... "rate.star:5".
RateScreen& BuildRatePromptScreen(Scene& scene);

}  // namespace bq
