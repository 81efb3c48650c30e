/*
 * Shows full-screen notices made by one shared builder: a backdrop, a card with a title and a
 * text, and a single button that runs the action it was given. One notice's action quits the
 * runtime; the other's looks its own canvas up by name and hides it. The button's control name
 * also comes from the caller, so the notices can be told apart in the registry.
 */
#include "scene/second_copy_screen.h"

#include <functional>
#include <utility>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/ui_builder.h"

namespace bq {

namespace {

struct NoticeStyle {
    Color backdrop{0.16f, 0.42f, 0.78f};
    Color card{1, 1, 1};
    Color title{0.15f, 0.17f, 0.25f};
    Color body{0.35f, 0.37f, 0.43f};
    Color close{0.22f, 0.72f, 0.33f};
    // The text strip ends 400 below the card's top (170 + 230) and the button begins at 420 (600 -
    // 50 - 130), so only 20 units are free for a taller text.
    Vector2 cardSize{940, 600};
};

// A full-screen card with a title, a text and one button.
void BuildNotice(Scene& scene, const char* name, const char* title, const char* body, const char* buttonLabel,
                 const char* control, std::function<void()> onPress) {
    const NoticeStyle style;
    // Order 100 places the notice above the rating prompt's canvas, which uses 40.
    Canvas& canvas = ui::MakeCanvas(scene, name, 100);
    Transform& root = canvas.transform();
    ui::MakeImage(scene, root, "Backdrop", UIPlace::Fill(), style.backdrop, "");
    Image& card = ui::MakeImage(scene, root, "Card", UIPlace::Centre({0, 0}, style.cardSize), style.card);
    Transform& c = card.transform();
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(50, 90, 50), title, 64, style.title,
                 TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "Body", UIPlace::TopStrip(170, 230, 60), body, 42, style.body,
                 TextAnchor::UpperCenter);
    Button& button = ui::MakeButton(scene, c, "CloseButton", UIPlace::BottomCentre(50, {600, 130}),
                                    style.close, buttonLabel, 56);
    // The action is moved into the click event, so onPress must not be used after this line.
    button.onClick += std::move(onPress);
    ControlRegistry::Of(scene.runtime()).Register(control, button);
}

}  // namespace

void BuildSecondCopyScreen(Scene& scene) {
    // The closure keeps this pointer until the button is pressed, long after this function has
    // returned, so the runtime has to outlive the notice.
    Runtime* runtime = &scene.runtime();
    BuildNotice(scene, "SecondCopyNotice", "Already playing",
                "Brawnquest is already open on this save in another window. Play on there: "
                "progress made here could not be saved.",
                "CLOSE", "notice.close", [runtime] { runtime->Quit(); });
}

void BuildReadOnlySaveNotice(Scene& scene) {
    Runtime* runtime = &scene.runtime();
    BuildNotice(scene, "ReadOnlySaveNotice", "Progress not kept",
                "Your saved game is shown, but its folder or file cannot be written: nothing you "
                "do from now on will be kept.",
                "PLAY ON", "notice.playOn", [runtime] {
                    // The lookup happens at the press, in the scene the runtime holds then. The
                    // name must stay the same as the one passed to BuildNotice above; if nothing
                    // is found, the press does nothing. The notice is hidden, not destroyed.
                    if (GameObject* notice = runtime->scene().Find("ReadOnlySaveNotice"))
                        notice->SetActive(false);
                });
}

}  // namespace bq
