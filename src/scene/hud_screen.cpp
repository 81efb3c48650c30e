#include "scene/hud_screen.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/ui_builder.h"
#include "ui/current_item_ui.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// The HUD's look, kept in one place.
struct HudStyle {
    Color barColor{0.1f, 0.12f, 0.2f, 0.72f};
    Color counterText = Color::white();
    Color muscleAccent{1.0f, 0.55f, 0.25f};
    Color moneyAccent{0.35f, 0.85f, 0.4f};
    Color sellColor{0.22f, 0.72f, 0.33f};
    Color panelColor{1, 1, 1, 0.9f};
    Color panelText{0.15f, 0.17f, 0.25f};
    Color fillColor{1.0f, 0.62f, 0.2f};
    Color gainPopColor{1.0f, 0.9f, 0.3f};
};

}  // namespace

void BuildHudScreen(Scene& scene, UIManager& ui) {
    const HudStyle style;
    Canvas& canvas = ui::MakeCanvas(scene, "IngameCanvas", 10);
    canvas.SetEnabled(false);
    Transform& root = canvas.transform();
    ui.IngameCanvas = &canvas;
    ui.IdleCanvas = &canvas;

    // Top bar: muscle on the left, money on the right.
    RectTransform& top = ui::Panel(scene, root, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 150}});
    ui.TopBar = &top.gameObject();
    ui::MakeImage(scene, top.transform(), "Back", UIPlace::Fill(), style.barColor).raycastTarget = false;
    ui::MakeImage(scene, top.transform(), "MuscleIcon", UIPlace::At({0, 0.5f}, {70, 0}, {90, 90}),
                  style.muscleAccent, "muscle")
        .raycastTarget = false;
    ui.MuscleText =
        &ui::MakeText(scene, top.transform(), "MuscleText", UIPlace::At({0, 0.5f}, {300, 0}, {360, 110}), "0",
                      64, style.counterText, TextAnchor::MiddleLeft, true);
    Image& moneyIcon = ui::MakeImage(scene, top.transform(), "MoneyIcon",
                                     UIPlace::At({1, 0.5f}, {-420, 0}, {90, 90}), style.moneyAccent, "money");
    moneyIcon.raycastTarget = false;
    ui.moneyIcon = &moneyIcon;
    ui.MoneyText =
        &ui::MakeText(scene, top.transform(), "MoneyText", UIPlace::At({1, 0.5f}, {-190, 0}, {340, 110}), "0",
                      64, style.counterText, TextAnchor::MiddleLeft, true);

    // Templates of the flying money and of the gain text: hidden, copied at run time.
    Image& moneyRef = ui::MakeImage(scene, root, "MoneyRef", UIPlace::At({0.5f, 0.5f}, {}, {80, 80}),
                                    style.moneyAccent, "money");
    moneyRef.raycastTarget = false;
    moneyRef.gameObject().SetActive(false);
    ui.MoneyRef = &moneyRef;
    Text& gainPop = ui::MakeText(scene, root, "MuscleGainPop", UIPlace::At({0.5f, 0.5f}, {}, {300, 90}), "+1",
                                 60, style.gainPopColor, TextAnchor::MiddleCenter, true);
    gainPop.gameObject().SetActive(false);
    ui.MuscleGainPop = &gainPop;

    // The weight in hand, with its lift progress, and the sell button under it.
    Image& panel = ui::MakeImage(scene, root, "CurrentItem",
                                 {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 250}, {620, 230}}, style.panelColor);
    panel.raycastTarget = false;
    auto* current = panel.gameObject().AddComponent<CurrentItemUI>();
    RectTransform& preview =
        ui::Panel(scene, panel.transform(), "Preview", UIPlace::At({0, 0.5f}, {115, 0}, {190, 190}));
    auto* preview3d = preview.gameObject().AddComponent<Preview3D>();
    preview3d->raycastTarget = false;
    current->itemPreview = preview3d;
    current->itemName =
        &ui::MakeText(scene, panel.transform(), "ItemName", UIPlace::At({0, 1}, {400, -55}, {380, 70}), "",
                      42, style.panelText, TextAnchor::MiddleLeft, true);
    current->itemMuscleGain = &ui::MakeText(scene, panel.transform(), "ItemMuscleGain",
                                            UIPlace::At({0, 0.5f}, {400, -5}, {380, 60}), "", 40,
                                            style.muscleAccent, TextAnchor::MiddleLeft, true);
    Image& fillBack = ui::MakeImage(scene, panel.transform(), "FillBack",
                                    UIPlace::At({0, 0}, {400, 45}, {380, 30}), Color{0.85f, 0.86f, 0.9f});
    fillBack.raycastTarget = false;
    Image& fill = ui::MakeImage(scene, fillBack.transform(), "Fill", UIPlace::Fill(), style.fillColor);
    fill.type = Image::Type::Filled;
    fill.raycastTarget = false;
    fill.SetFillAmount(0);
    current->FillImage = &fill;
    ui.currentItemUI = current;

    Button& sell =
        ui::MakeButton(scene, root, "SellButton", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 150}},
                       style.sellColor, "SELL", 60);
    Ref<UIManager> registry = &ui;
    sell.onClick += [registry] {
        if (registry) registry->SellButton();
    };
    ui.SellButtonUI = &sell;
    ui.IngameButtons.push_back(&sell);
    ControlRegistry::Of(scene.runtime()).Register("sell", sell);
}

}  // namespace bq
