#pragma once
// The in-game HUD: counters, the sell button and the panel of the weight in hand.

namespace bq {

class Scene;
class UIManager;

// Builds the HUD canvas under its own root and wires its widgets into `ui` (the registry).
// The canvas starts switched off: the game enables it once the player's character is loaded.
// Registers the HUD's named controls ("sell").
void BuildHudScreen(Scene& scene, UIManager& ui);

}  // namespace bq
