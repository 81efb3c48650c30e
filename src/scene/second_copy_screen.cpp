#include "scene/second_copy_screen.h"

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
    Vector2 cardSize{940, 600};
};

}  // namespace

void BuildSecondCopyScreen(Scene& scene) {
    const NoticeStyle style;
    Canvas& canvas = ui::MakeCanvas(scene, "SecondCopyNotice", 100);
    Transform& root = canvas.transform();
    ui::MakeImage(scene, root, "Backdrop", UIPlace::Fill(), style.backdrop, "");
    Image& card = ui::MakeImage(scene, root, "Card", UIPlace::Centre({0, 0}, style.cardSize), style.card);
    Transform& c = card.transform();
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(50, 90, 50), "Already playing", 64, style.title,
                 TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "Body", UIPlace::TopStrip(170, 230, 60),
                 "Brawnquest is already open on this save in another window. Play on there: "
                 "progress made here could not be saved.",
                 42, style.body, TextAnchor::UpperCenter);
    Button& close = ui::MakeButton(scene, c, "CloseButton", UIPlace::BottomCentre(50, {600, 130}),
                                   style.close, "CLOSE", 56);
    Runtime* runtime = &scene.runtime();
    close.onClick += [runtime] { runtime->Quit(); };
    ControlRegistry::Of(scene.runtime()).Register("notice.close", close);
}

}  // namespace bq
