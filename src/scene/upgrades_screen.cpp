/*
 * Builds the upgrades page under the HUD's button row and fills it with one row per upgrade entry,
 * in the order given. BuildRow makes a row's widgets, hands them to an Upgrade component on the
 * row, and routes both of its buttons to UpgradeNow with a flag telling them apart.
 * BuildUpgradesScreen makes the page around the rows and lets the close button and the HUD's
 * button call the same toggle on UpgradesPage. Value texts are left blank and the MAX plate
 * hidden, so a row shows no numbers until they are set. The buttons are also registered by id in
 * the ControlRegistry.
 */
#include "scene/upgrades_screen.h"

#include <string>

#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/buy_button.h"
#include "ui/ui_manager.h"
#include "ui/upgrade.h"
#include "ui/upgrades_page.h"

namespace bq {

namespace {

// The panel's look and layout: a page under the HUD's button row, a title and the close button,
// then the rows. A row: the picture, the name, "current -> next" values, and on the right the
// buy button over the rewarded button; at the top level a "MAX" plate covers the arrow and
// the next value, and the current value moves to the middle.
struct UpgradesStyle {
    float top = 310;  // under the HUD's button row
    float margin = 24;
    // Clears the title and the close button, which end at 24 + 100 = 124 below the page's top.
    float rowsTop = 150;
    // Fits the two stacked buttons: the first covers 20 to 120 and the second 130 to 230, leaving
    // 20 below. A change to `buttonSize` has to be matched here and in the offsets in BuildRow.
    float rowHeight = 250;
    float rowSpacing = 20;
    Vector2 buttonSize{330, 100};

    Color pageColor{0.16f, 0.2f, 0.34f};
    Color rowColor = Color::white();
    Color iconBack{0.92f, 0.93f, 0.96f};
    Color text{0.15f, 0.17f, 0.25f};
    Color valueText{0.3f, 0.5f, 0.95f};
    Color nextText{0.16f, 0.55f, 0.25f};
    Color closeColor{0.86f, 0.26f, 0.3f};
    Color buyColor{0.22f, 0.72f, 0.33f};
    Color rewardedColor{0.58f, 0.3f, 0.9f};
    Color maxColor{1.0f, 0.7f, 0.15f};

    int titleFont = 60;
    int nameFont = 44;
    int valueFont = 46;
    int buttonFont = 42;
};

// Creation order matters in this function, because later widgets are drawn over earlier ones. The
// entry is just read: its name is copied into the component, the texts and the control ids.
void BuildRow(Scene& scene, Transform& parent, const CharacterTemplateData::UpgradeEntry& entry,
              const UpgradesStyle& style) {
    const std::string& name = entry.record.UpgradeName;
    // The width is the 1080 canvas less the 24 margin on both sides. As an icon the row's back
    // takes no touches, which then reach the page behind it.
    Image& back = ui::MakeIcon(scene, parent, "Upgrade " + name,
                               UIPlace::TopLeft(0, 0, {1032, style.rowHeight}), style.rowColor, "rounded");
    Transform& r = back.transform();
    Upgrade* row = back.gameObject().AddComponentWith<Upgrade>([&](Upgrade& u) {
        u.UpgradeName = name;
        ui::MakeIcon(scene, r, "IconBack", UIPlace::At({0, 0.5f}, {20, 0}, {150, 150}), style.iconBack,
                     "rounded");
        // An entry without a picture gets a star tinted with `maxColor` instead of a blank white
        // square. Both squares end at 170, clear of the name at 195.
        Image& icon = ui::MakeIcon(scene, r, "Icon", UIPlace::At({0, 0.5f}, {20, 0}, {150, 150}),
                                   Color::white(), entry.icon ? "rounded" : "star");
        icon.texture = entry.icon;
        if (!entry.icon) icon.color = style.maxColor;
        u.UpgradeNameText = &ui::MakeText(scene, r, "UpgradeNameText", UIPlace::TopLeft(195, 24, {440, 64}),
                                          name, style.nameFont, style.text, TextAnchor::MiddleLeft, true);

        // The values: current, an arrow, next; the MAX plate is drawn over the arrow and the
        // next value, and the current value over the plate.
        ui::MakeIcon(scene, r, "Arrow", UIPlace::TopLeft(375, 130, {60, 60}), style.text, "arrow");
        u.UpgradeValueNext =
            &ui::MakeText(scene, r, "UpgradeValueNext", UIPlace::TopLeft(445, 120, {180, 80}), "",
                          style.valueFont, style.nextText, TextAnchor::MiddleLeft, true);
        // Gathers the cover and the badge under one object, so a single switch shows or hides the
        // whole MAX state.
        GameObject& max = ui::MakeHolder(scene, r, "Max", UIPlace::Fill());
        // Painted in the row's colour so it hides what it covers: it spans 360 to 640, over the
        // arrow (375 to 435) and the next value (445 to 625).
        ui::MakeIcon(scene, max.transform(), "Cover", UIPlace::TopLeft(360, 115, {280, 90}), style.rowColor,
                     "rounded");
        Image& badge =
            ui::MakeIcon(scene, max.transform(), "Badge",
                         UIPlace::At({1, 0.5f}, {-20, 0}, {style.buttonSize.x, 120}), style.maxColor, "pill");
        ui::MakeText(scene, badge.transform(), "Label", UIPlace::Fill(), "MAX", 56, Color::white(),
                     TextAnchor::MiddleCenter, true);
        max.SetActive(false);
        u.Max = &max;
        // An empty marker that gives the current value its place at the top level, 135 to the
        // right of its usual holder at 195.
        u.CurrentValueMaxHolder =
            &ui::MakeHolder(scene, r, "CurrentValueMaxHolder", UIPlace::TopLeft(330, 120, {180, 80}));
        // Made after the plate on purpose: in the marker's place the value spans 330 to 510 and
        // overlaps the cover, which starts at 360, so it has to be drawn above it.
        GameObject& holder =
            ui::MakeHolder(scene, r, "CurrentValueHolder", UIPlace::TopLeft(195, 120, {180, 80}));
        u.CurrentValueHolder = &holder;
        u.UgradeValue = &ui::MakeText(scene, holder.transform(), "UgradeValue", UIPlace::Fill(), "",
                                      style.valueFont, style.valueText, TextAnchor::MiddleLeft, true);

        u.BuyButton = &ui::MakeBuyButton(scene, r, "BuyButton", UIPlace::TopRight(20, 20, style.buttonSize),
                                         style.buyColor, style.buttonFont);
        // The final `true` turns the level gate on for this button.
        u.RewardedButton =
            &ui::MakeRewardedButton(scene, r, "RewardedButton", UIPlace::TopRight(20, 130, style.buttonSize),
                                    style.rewardedColor, "FREE", style.buttonFont, true);
    });
    // Subscribes to the component's OnClick, not the plain button's onClick, which is already
    // taken up with calling Click. This must follow the callback above, since that is where the
    // button pointers are set.
    Ref<Upgrade> target = row;
    row->BuyButton->OnClick += [target] {
        if (target) target->UpgradeNow(false);
    };
    // `true` marks the upgrade as coming from the rewarded button, `false` above as coming from
    // the buy button.
    row->RewardedButton->OnClick += [target] {
        if (target) target->UpgradeNow(true);
    };
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());
    // The ids end in the upgrade's name, so entries need distinct names: two with the same name
    // would register under the same id.
    controls.Register("upgrade.buy:" + name, *row->BuyButton->button);
    controls.Register("upgrade.rewarded:" + name, *row->RewardedButton->button);
}

}  // namespace

// Reads `hud.pages` and `hud.upgradesButton` without a check, so the HUD has to be built first.
// With an empty list the page still works and simply has no rows.
void BuildUpgradesScreen(Scene& scene, UIManager& /*ui*/, const HudScreen& hud,
                         const std::vector<CharacterTemplateData::UpgradeEntry>& upgrades) {
    const UpgradesStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    // The page's back takes every touch on it: nothing behind it lifts.
    Image& page = ui::MakeImage(scene, *hud.pages, "UpgradesPage", UIPlace::Inset(0, 0, style.top, 0),
                                style.pageColor, "panel");
    Transform& p = page.transform();
    auto* panel = page.gameObject().AddComponent<UpgradesPage>();
    Ref<UpgradesPage> target = panel;

    ui::MakeText(scene, p, "Title", UIPlace::TopLeft(style.margin + 10, style.margin, {700, 100}), "UPGRADES",
                 style.titleFont, Color::white(), TextAnchor::MiddleLeft, true);
    // The empty label keeps MakeButton from adding a text; the cross is an icon inset by 22, so 56
    // units wide in the 100-unit button.
    Button& close = ui::MakeButton(
        scene, p, "Close", UIPlace::TopRight(style.margin, style.margin, {100, 100}), style.closeColor, "");
    ui::MakeIcon(scene, close.transform(), "Icon", UIPlace::Fill(22), Color::white(), "close");
    close.onClick += [target] {
        if (target) target->OpenCloseUpgradesPage();
    };
    controls.Register("upgrades.close", close);

    // Starts with no height and its pivot at the top, so the column grows downward from `rowsTop`.
    // Three rows take 3 * 250 + 2 * 20 = 790 units.
    GameObject& rows = ui::MakeHolder(
        scene, p, "Rows", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -style.rowsTop}, {-2 * style.margin, 0}});
    auto* column = rows.AddComponent<VerticalLayoutGroup>();
    column->spacing = style.rowSpacing;
    column->childForceExpandWidth = true;
    column->fitHeight = true;
    for (const auto& entry : upgrades) BuildRow(scene, rows.transform(), entry, style);

    // The handler is added to a button the HUD owns, so calling this function twice would leave
    // two handlers on it, each toggling its own page.
    hud.upgradesButton->onClick += [target] {
        if (target) target->OpenCloseUpgradesPage();
    };
    controls.Register("upgrades.open", *hud.upgradesButton);
    page.gameObject().SetActive(false);
}

}  // namespace bq
