#pragma once
// The powerups in the scene: the catalogue with its running templates, the side button and
// indicator templates, the offer popup, and the manager that drives them.

#include <memory>
#include <vector>

namespace bq {

class PowerupManager;
class Scene;
class UIManager;
struct HudScreen;
struct PowerupAsset;
struct PowerupClass;

// A catalogue entry from its designer data: the stored values, the colour, the icon and
// visual templates, and the template of its running object (the auto tap's repeating
// animation taps at the asset's rate; the double muscle carries its particle field).
std::shared_ptr<PowerupClass> MakePowerupEntry(const PowerupAsset& asset);

// Builds the side button template, the indicator template and the offer popup (its own canvas
// over the HUD, hidden) into the HUD's registry, and registers the controls
// "powerup.offer.watch" and "powerup.offer.nothanks". Side buttons register
// "powerup.button:NAME" as they are made.
void BuildPowerupScreens(Scene& scene, UIManager& ui, const HudScreen& hud);

// The manager with the catalogue, attached to the HUD. Built after the game manager, so its
// first frame finds the player's level loaded.
PowerupManager& BuildPowerupManager(Scene& scene, const std::vector<PowerupAsset>& catalogue);

}  // namespace bq
