#pragma once
// The shop window.

#include <vector>

namespace bq {

class Scene;
class UIManager;
struct HudScreen;
struct ItemGroupAsset;

// Builds the shop window (hidden) on the HUD's page layer: a tab per item group, the tile list
// and the detail box, with the tile template the shop copies per item; wires the HUD's shop
// button and sets `ui.Shop`. Registers "shop.open", "shop.close", "shop.page:" + each group's
// name, "shop.buy", "shop.rewarded" and "shop.equip" (the tiles register "shop.tile:" + Id
// when they are made).
void BuildShopScreen(Scene& scene, UIManager& ui, const HudScreen& hud,
                     const std::vector<ItemGroupAsset>& groups);

}  // namespace bq
