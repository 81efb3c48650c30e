#pragma once
// The upgrades panel.

#include <vector>

#include "scene/character_template.h"

namespace bq {

class Scene;
class UIManager;
struct HudScreen;

// Builds the upgrades panel (hidden) on the HUD's page layer with one row per upgrade of the
// character template, in its order, and wires the HUD's upgrades button to it. Registers
// "upgrades.open", "upgrades.close", and per row "upgrade.buy:" and "upgrade.rewarded:" followed
// by the upgrade's name.
void BuildUpgradesScreen(Scene& scene, UIManager& ui, const HudScreen& hud,
                         const std::vector<CharacterTemplateData::UpgradeEntry>& upgrades);

}  // namespace bq
