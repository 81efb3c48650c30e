#pragma once
// The character creation window.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Button;
class InputField;

// The window in which a new player names the character and picks a boy or a girl. It sits on
// the window's root object, which is hidden until Show(). Completing it saves the profile as
// "PlayerInfo", marks the character loaded, hides the window and brings up the in-game HUD.
class CharacterCreator : public Component {
  public:
    Ref<InputField> UsernameField;         // the name typed
    Ref<Button> BoyButton;                 // picks look 0
    Ref<Button> GirlButton;                // picks look 1
    bool characterCreationEnabled = true;  // the remote switch as last read

    // Shows the window; when creation is switched off remotely ("Character Creation Enabled"
    // false) it completes at once instead, with the field's text (empty when none) as the name.
    void Show();
    // The confirm button: the field's text, or "Player" when empty, becomes the name.
    void Accept();
    // The look buttons: 0 boy, 1 girl; the character shows the look at once.
    void ChangeGender(std::int32_t gender);

  private:
    // Saves the profile with this name, marks the character loaded, hides the window and
    // enables the in-game HUD.
    void Complete(const std::string& playerName);
    std::string TypedName() const;
};

}  // namespace bq
