#pragma once
// The onboarding finger.

namespace bq {

class Scene;
class UIManager;
struct HudScreen;

// Builds the onboarding hints on the lifting screen, over its panels and under its pages (an
// open shop covers the finger): the pointing finger (hidden; it takes no touches, so a tap on
// the character under it still lifts) and the point beside the character where it asks for a
// tap; sets `ui.OnboardUI`. Build it after the game manager, so its first frame comes after
// the player's character exists.
void BuildOnboardingScreen(Scene& scene, UIManager& ui, const HudScreen& hud);

}  // namespace bq
