#pragma once
// The settings panel.

namespace bq {

class Scene;
struct HudScreen;

// Builds the Settings component and its panel (hidden) with the haptics and sound switches on
// the HUD's overlay layer, and wires the HUD's settings button. Registers "settings.open",
// "settings.haptic" and "settings.sound".
void BuildSettingsScreen(Scene& scene, const HudScreen& hud);

}  // namespace bq
