#pragma once
// Which of a row of buttons is the chosen one.

#include <functional>
#include <vector>

#include "platform/math/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class GameObject;
class Image;
class Text;

// Shows which option of a row is chosen (a look, a page): the chosen one wears its chosen
// colours and mark, the others their plain ones. The choice is asked every frame, so the row
// follows whatever changes it (a press, a saved game, a driver).
class ChoiceHighlight : public Component {
  public:
    struct Option {
        Ref<Image> face;
        Ref<Text> label;       // may be empty
        Ref<GameObject> mark;  // shown only while chosen; may be empty
        Color chosenFace;
        Color otherFace;
        Color chosenLabel = Color::white();
        Color otherLabel = Color::white();
    };

    std::vector<Option> options;
    std::function<int()> chosen;  // index into options; out of range: none is chosen

    void Update() override;
};

}  // namespace bq
