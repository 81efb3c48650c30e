#pragma once
// The HUD's answers to what happens in the game: the floating muscle gain, the money icons'
// flight after a sale and the panel of the weight in hand. The game raises actions; these
// draw them, so the rules run the same with no screen at all.

#include <cstdint>

namespace bq {

class CharacterController;
class GameManager;
class LiftObject;
class UIManager;

class HudFeedback {
  public:
    HudFeedback() = delete;

    // A character's actions to the HUD of the moment: every lift's gain floats up (for every
    // character, as the lift moment shows it), the player's held weight goes into the current
    // item panel. Called by the character template for every copy.
    static void Follow(CharacterController& character);

    // "+gain" from a copy of the HUD's MuscleGainPop, somewhere around the middle of the
    // screen, rising 20 pixels over a second, then removed; the player's gain also sounds.
    static void ShowMuscleGain(UIManager& ui, std::int32_t gain, bool player);
    // One icon per muscle sold, at most ten whatever the amount (they only show the sale).
    static void FlyMoneyIcons(UIManager& ui, const CharacterController& character, std::int32_t muscle);
    // One money icon: a copy of the HUD's template that pops up between the character's money
    // spawn points, then flies to the money counter, chimes and removes itself. False (logged) when the
    // HUD or the character lacks the pieces for it.
    static bool FlyMoneyIcon(UIManager& ui, const CharacterController& character);
};

}  // namespace bq
