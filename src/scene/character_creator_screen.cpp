/*
 * Builds the character creation window in code and wires it to the component that runs it. A press
 * goes from a button to CharacterCreator; the highlight does not listen to the buttons but reads
 * the gender back from the player's character. The window's canvas object carries both components,
 * so they are hidden and shown with it. Layout numbers come partly from CreatorStyle and partly
 * from offsets written at each call, so a changed size may need both adjusted.
 */
#include "scene/character_creator_screen.h"

#include "core/game_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scene/ui_builder.h"
#include "ui/character_creator.h"
#include "ui/choice_highlight.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// The creator's look and layout: a light dim over the whole screen (it takes every touch, so
// nothing lifts while the player creates the character) and a card in the lower half, so the
// character above it shows the look the player picks.
struct CreatorStyle {
    int sortingOrder = 30;  // over the HUD
    Vector2 cardSize{980, 680};
    float cardBottom = 60;
    float padding = 40;
    float rowHeight = 120;

    Color dim{0.05f, 0.06f, 0.1f, 0.35f};
    Color card{1, 1, 1, 0.97f};
    Color title{0.15f, 0.17f, 0.25f};
    Color label{0.45f, 0.47f, 0.52f};
    Color field{0.93f, 0.94f, 0.97f};
    Color fieldText{0.15f, 0.17f, 0.25f};
    Color placeholder{0.6f, 0.62f, 0.66f};
    Color boy{0.3f, 0.55f, 0.95f};
    Color girl{0.95f, 0.45f, 0.65f};
    // The look not chosen: a quiet grey, so the chosen one's colour and tick stand out.
    Color otherLook{0.84f, 0.85f, 0.89f};
    Color otherLookText{0.5f, 0.52f, 0.58f};
    Color accept{0.22f, 0.72f, 0.33f};

    int titleFont = 58;
    int labelFont = 36;
    int fieldFont = 46;
    int buttonFont = 48;
    int nameLimit = 16;  // characters
};

}  // namespace

void BuildCharacterCreatorScreen(Scene& scene, UIManager& ui) {
    const CreatorStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    Canvas& canvas = ui::MakeCanvas(scene, "CharacterCreator", style.sortingOrder);
    GameObject& window = canvas.gameObject();
    Transform& root = canvas.transform();
    // Made before the card, so that the card is drawn over it.
    ui::MakeImage(scene, root, "Dim", UIPlace::Fill(), style.dim, "");

    Image& card = ui::MakeImage(scene, root, "Card", UIPlace::BottomCentre(style.cardBottom, style.cardSize),
                                style.card);
    Transform& c = card.transform();
    // The width left between the side paddings: 980 - 2 * 40 = 900.
    const float inner = style.cardSize.x - 2 * style.padding;
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(36, 80, style.padding), "Create your lifter",
                 style.titleFont, style.title, TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "NameLabel", UIPlace::TopStrip(140, 50, style.padding), "Name", style.labelFont,
                 style.label, TextAnchor::MiddleLeft);
    InputField& field =
        ui::MakeInputField(scene, c, "UsernameField", UIPlace::TopCentre(195, {inner, style.rowHeight}),
                           style.field, "Type a name", style.fieldFont, style.fieldText, style.placeholder);
    field.characterLimit = style.nameLimit;

    // Two buttons share the inner width with a gap of 30: (900 - 30) / 2 = 435 each. From the left
    // that is 40 + 435 + 30 + 435 = 940, which leaves the right padding of 40. The height is 120 +
    // 10 = 130.
    const Vector2 half{(inner - 30) / 2, style.rowHeight + 10};
    Button& boy = ui::MakeButton(scene, c, "BoyButton", UIPlace::TopLeft(style.padding, 340, half), style.boy,
                                 "BOY", style.buttonFont);
    Button& girl = ui::MakeButton(scene, c, "GirlButton", UIPlace::TopRight(style.padding, 340, half),
                                  style.girl, "GIRL", style.buttonFont);
    ChoiceHighlight* looks = window.AddComponent<ChoiceHighlight>();
    // Boy goes in first and girl second, the same order as the 0 and 1 passed to ChangeGender
    // below.
    for (auto [button, colour] : {std::pair{&boy, style.boy}, std::pair{&girl, style.girl}}) {
        Image& tick = ui::MakeIcon(scene, button->transform(), "Chosen",
                                   UIPlace::At({0, 0.5f}, {70, 0}, {64, 64}), Color::white(), "check");
        // The label is fetched as the button's child 0, so it has to stay ahead of the tick added
        // just above. Each option keeps its own colour for when it is chosen and shares the grey
        // pair for when it is not.
        looks->options.push_back({button->gameObject().GetComponent<Image>(),
                                  button->transform().GetChild(0)->gameObject().GetComponent<Text>(),
                                  &tick.gameObject(), colour, style.otherLook, Color::white(),
                                  style.otherLookText});
    }
    // Asks for the current character on each call instead of holding on to one, so a replaced
    // character is followed. Without a game or a character it gives -1, which is neither look.
    looks->chosen = [] {
        const GameManager* game = GameManager::instance.Get();
        return game && game->playerCharacter ? game->playerCharacter->playerInfo.characterGender : -1;
    };
    // Measured from the card's bottom: its top edge lies at 680 - 36 - 130 = 514 from the card's
    // top, 44 below the look buttons, which end at 340 + 130 = 470. A taller row or a shorter card
    // eats into that gap.
    Button& accept =
        ui::MakeButton(scene, c, "AcceptButton", UIPlace::BottomCentre(36, {inner, style.rowHeight + 10}),
                       style.accept, "START", 56);

    CharacterCreator* creator = window.AddComponentWith<CharacterCreator>([&](CharacterCreator& cc) {
        cc.UsernameField = &field;
        cc.BoyButton = &boy;
        cc.GirlButton = &girl;
    });
    // The handlers hold a Ref instead of the raw pointer, so a press after the component is
    // destroyed does nothing.
    Ref<CharacterCreator> target = creator;
    boy.onClick += [target] {
        if (target) target->ChangeGender(0);
    };
    girl.onClick += [target] {
        if (target) target->ChangeGender(1);
    };
    accept.onClick += [target] {
        if (target) target->Accept();
    };
    controls.Register("creator.name", field);
    controls.Register("creator.boy", boy);
    controls.Register("creator.girl", girl);
    controls.Register("creator.accept", accept);
    ui.CharacterCreator = creator;
    // Hidden only after everything is wired; whoever opens the window reaches it through the
    // reference stored in `ui`.
    window.SetActive(false);
}

}  // namespace bq
