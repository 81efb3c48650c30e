#pragma once
// The offline earnings window.

namespace bq {

class OfflineMuscleUI;
class Scene;
class UIManager;
struct HudScreen;

// Builds the offline earnings window (hidden) over the HUD: a card with the earned muscle, a
// Collect button and a x3 watch-an-ad button with the tripled amount. Sets `offlineMuscleUI`
// of the registry and registers the controls "offline.collect" and "offline.triple".
OfflineMuscleUI& BuildOfflineScreen(Scene& scene, UIManager& ui, const HudScreen& hud);

}  // namespace bq
