/*
 * Drives a text field through a simulated UI scene, using fed text, key presses and taps, and
 * checks its focus, its edits and its callbacks. The fixture wires the field to a label and a
 * placeholder, and logs each value change and each finished edit in a vector. Fed input takes
 * effect when a frame runs, so the helpers feed first and then step.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

class InputFieldTest : public testing::Test {
  protected:
    InputFieldTest() {
        Canvas* canvas = ui.MakeCanvas("Canvas");
        Image* box = ui.ImageBox(*canvas, "Name", {0, 0}, {400, 100});
        label = ui.Box(*box, "Text", {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
        hint = ui.Box(*box, "Placeholder", {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
        field = box->gameObject().AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->characterLimit = 5;
        field->onValueChanged += [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit += [this](const std::string& t) { ends.push_back(t); };
        button = ui.ButtonBox(*canvas, "OK", {500, 0}, {100, 100}, &clicks);
    }

    void Type(const std::string& text) {
        ui.input->feed().Text(text);
        ui.Frame();
    }
    // Feeds the press alone, without a release, and runs one frame, so calls in a row count as
    // separate presses.
    void Key(KeyCode key) {
        ui.input->feed().KeyDown(key);
        ui.Frame();
    }

    test::UITestScene ui;
    Text* label;
    Text* hint;
    InputField* field;
    Button* button;
    int clicks = 0;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, AFocusedFieldTakesTypedTextUpToItsLimit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    ui.Tap({100, 50});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.events->focused(), field);
    EXPECT_TRUE(ui.events->wantsTextInput());

    Type("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld": five characters fit, not five bytes
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(changes.size(), 5u);  // one change per character
    EXPECT_EQ(label->text, "h\xC3\xA9llo");
    EXPECT_FALSE(hint->enabled());

    // Three presses take o, l and l, leaving two characters in three bytes.
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    Key(KeyCode::Backspace);  // removes the whole two-byte character
    EXPECT_EQ(field->text(), "h");

    // All three inputs arrive in one frame and are handled in the order fed: "ey" completes "hey",
    // Return ends the edit, and the text behind it finds no focus.
    ui.input->feed().Text("ey");
    ui.input->feed().KeyDown(KeyCode::Return);
    ui.input->feed().Text("dropped");
    ui.Frame();
    EXPECT_EQ(field->text(), "hey");
    EXPECT_EQ(ends, (std::vector<std::string>{"hey"}));
    EXPECT_FALSE(field->isFocused());
    Type("more");
    EXPECT_EQ(field->text(), "hey");
}

TEST_F(InputFieldTest, EscapeRestoresAndPressingElsewhereEndsTheEdit) {
    ui.Tap({100, 50});
    Type("ab");
    // Escape puts back the text the edit began with, here empty, and still reports an end, so
    // onEndEdit gets "" and not "ab".
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(ends, (std::vector<std::string>{""}));
    EXPECT_TRUE(hint->enabled());

    ui.Tap({100, 50});
    Type("cd");
    ui.Tap({550, 50});  // the OK button: the edit ends at the press, the button still clicks
    EXPECT_EQ(ends, (std::vector<std::string>{"", "cd"}));
    EXPECT_EQ(clicks, 1);

    // This edit changes nothing, yet leaving it still counts as an end.
    ui.Tap({100, 50});
    ui.Tap({900, 900});  // empty screen
    EXPECT_EQ(ends.size(), 3u);

    ui.Tap({100, 50});
    // Deactivating the object in mid-edit ends the edit and clears the event system's focus too.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(ui.events->focused(), nullptr);
}

TEST_F(InputFieldTest, SetTextIsCutToTheLimit) {
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(changes, (std::vector<std::string>{"abcde"}));
    field->SetText("abcde");  // no change, no call
    // The label follows, but the log keeps its single "abcde" entry.
    field->SetTextWithoutNotify("xy");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(label->text, "xy");

    field->interactable = false;
    ui.Tap({100, 50});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace bq
