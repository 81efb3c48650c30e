#pragma once
// The character creation window.

namespace bq {

class Scene;
class UIManager;

// Builds the character creator's window (hidden, on its own canvas over the HUD): the name
// field, the boy and girl buttons and the start button, and sets `ui.CharacterCreator`.
// Registers "creator.name", "creator.boy", "creator.girl" and "creator.accept".
void BuildCharacterCreatorScreen(Scene& scene, UIManager& ui);

}  // namespace bq
