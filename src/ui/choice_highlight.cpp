/*
 * Restyles the whole row every frame from a single index, keeping no memory of the previous
 * choice.
 */
#include "ui/choice_highlight.h"

#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace bq {

void ChoiceHighlight::Update() {
    // Without a callback the index is -1, which equals no position, so every option gets its plain
    // look.
    const int index = chosen ? chosen() : -1;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        const bool on = static_cast<int>(i) == index;
        if (option.face) option.face->color = on ? option.chosenFace : option.otherFace;
        if (option.label) option.label->color = on ? option.chosenLabel : option.otherLabel;
        if (option.mark) option.mark->SetActive(on);
    }
}

}  // namespace bq
