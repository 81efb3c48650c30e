/*
 * Edits one line of UTF-8 text while the EventSystem's focus is on the field. Typed, set and
 * restored text goes through Change, which stores it, updates the widgets and then notifies;
 * SetTextWithoutNotify skips the notice. Focus is requested from the EventSystem, and the field's
 * own state changes only in Focused and Unfocused.
 */
#include "platform/ui/input_field.h"

#include <utility>

#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace bq {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; the other bytes start a character, so counting
// those counts characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The first `limit` characters of s (whole UTF-8 sequences).
std::string FirstCharacters(std::string s, std::size_t limit) {
    // Stops at the lead byte of the first character too many, so no sequence is split: limit 2 on
    // bytes 61 C3 A9 62 keeps the first three.
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (count == limit) {
            s.resize(i);
            return s;
        }
        ++count;
    }
    return s;
}

// Pops continuation bytes until a lead byte has gone too; an empty string stays empty.
void EraseLastCharacter(std::string& s) {
    while (!s.empty()) {
        const bool lead = !IsContinuation(static_cast<unsigned char>(s.back()));
        s.pop_back();
        if (lead) return;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    if (characterLimit > 0) text = FirstCharacters(std::move(text), static_cast<std::size_t>(characterLimit));
    Change(std::move(text));
}

void InputField::SetTextWithoutNotify(std::string text) {
    if (characterLimit > 0) text = FirstCharacters(std::move(text), static_cast<std::size_t>(characterLimit));
    text_ = std::move(text);
    ShowText();
}

// Equal text returns early, so Backspace in an empty field gives no notice. The text is stored and
// shown before the handlers run, so they see the new state.
void InputField::Change(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    onValueChanged(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Install(runtime()).SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (EventSystem* events = runtime().Find<EventSystem>()) events->SetFocus(nullptr);
}

// Remembers the text for CancelEdit to put back.
void InputField::Focused() {
    focused_ = true;
    textAtFocus_ = text_;
}

void InputField::Unfocused() {
    focused_ = false;
    onEndEdit(text_);
}

void InputField::ProcessTyped(std::string_view typed) {
    if (!focused_) return;
    std::size_t i = 0;
    // focused_ is tested again for each character because Return, or a handler run by Change, can
    // end the edit midway.
    while (i < typed.size() && focused_) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        std::size_t length = 1;
        // Takes the continuation bytes along with their lead, so a stray one can only come up as
        // lead at the very start of typed.
        while (i + length < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + length])))
            ++length;
        const std::string_view character = typed.substr(i, length);
        i += length;
        if (lead == '\b') {
            std::string shorter = text_;
            EraseLastCharacter(shorter);
            Change(std::move(shorter));
        } else if (lead == '\n' || lead == '\r') {
            DeactivateInputField();  // one line: Return ends the edit, the rest is dropped
        } else if (lead < 0x20 || lead == 0x7F || IsContinuation(lead)) {
            continue;  // other control characters and stray bytes are not text
        } else if (characterLimit <= 0 || CharacterCount(text_) < static_cast<std::size_t>(characterLimit)) {
            Change(text_ + std::string(character));
        }
    }
}

void InputField::CancelEdit() {
    if (!focused_) return;
    // Restored before the focus goes, so that onEndEdit receives the old text and not the
    // abandoned one.
    Change(textAtFocus_);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEvent& /*event*/) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// Repeats the display each frame, so a label or placeholder assigned after the last change also
// catches up.
void InputField::LateUpdate() {
    ShowText();
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) label->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace bq
