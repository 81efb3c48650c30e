#pragma once
// A one-line text entry.

#include <string>
#include <string_view>

#include "platform/runtime/action.h"
#include "platform/runtime/ref.h"
#include "platform/ui/selectable.h"

namespace bq {

class Graphic;
class Text;

// A single-line text entry. A click (press and release over it) focuses it; while focused it
// receives the frame's typed text: characters are appended up to characterLimit, Backspace
// removes the last character, Return ends the edit and Escape ends it restoring the text it
// had when it was focused. Focus ends also when the player presses anywhere else or the
// field is hidden; every end of an edit runs onEndEdit once with the text. onValueChanged
// runs after each change, typed or set. The text is shown in textComponent, and placeholder
// is shown while the text is empty.
class InputField : public Selectable {
  public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // characters (not bytes); 0 = no limit
    Action<const std::string&> onValueChanged;
    Action<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; runs onValueChanged if the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    // Takes / gives up the focus (the EventSystem's one focused field).
    void ActivateInputField();
    void DeactivateInputField();

    // Applies text typed while focused (UTF-8 with '\b' and '\n', as Input gives it).
    void ProcessTyped(std::string_view typed);
    // Ends the edit and puts back the text the field had when it was focused.
    void CancelEdit();

    void OnPointerClick(PointerEvent& event) override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    friend class EventSystem;

    // The EventSystem moved the focus here / away.
    void Focused();
    void Unfocused();
    void ShowText();
    void Change(std::string text);

    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
};

}  // namespace bq
