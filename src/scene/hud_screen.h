#pragma once
// The in-game HUD: counters, height markers, the next-weight panels, the panel of the weight in
// hand, the sell and battle buttons, and the buttons that open the other windows.

namespace bq {

class Button;
class Scene;
class Transform;
class UIManager;

// What the other screens build into or wire up: the HUD's layers, in draw order, and the
// buttons that open their windows.
struct HudScreen {
    Transform* ingame = nullptr;   // the in-game canvas's root
    Transform* pages = nullptr;    // pages (shop, upgrades): over the HUD's panels, under its button row
    Transform* overlay = nullptr;  // panels over everything of the HUD (settings)
    Button* shopButton = nullptr;
    Button* upgradesButton = nullptr;  // carries the UpgradesOpenButton badge
    Button* settingsButton = nullptr;
};

// Builds the HUD canvas under its own root and wires its widgets into `ui` (the registry). The
// canvas starts switched off: the game enables it once the player's character is loaded. The
// lifting screen is the nested canvas IdleCanvas (switched off during a versus match); the top
// bar stays on the in-game canvas. The middle of the screen, where the character stands, holds
// no widget that takes touches, since a tap there lifts. Registers the controls "sell",
// "battle", "next.buy", "next.rewarded", "secondNext.buy", "secondNext.rewarded".
HudScreen BuildHudScreen(Scene& scene, UIManager& ui);

}  // namespace bq
