#include "scene/hud_screen.h"

#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "scene/ui_builder.h"
#include "ui/battle_button.h"
#include "ui/buy_button.h"
#include "ui/current_item_ui.h"
#include "ui/next_item_ui.h"
#include "ui/ui_manager.h"
#include "ui/upgrades_open_button.h"

namespace bq {

namespace {

// The HUD's look and layout, in canvas units of the 1080-wide reference (the canvas follows
// the width, so taller phones only add room in the middle). From the top: the bar with the
// counters and the settings button, then the row with the shop, upgrades and battle buttons.
// From the bottom: a strip kept free for the banner, the two next-weight panels, then the
// panel of the weight in hand beside the sell button. Between them the character stands; only
// the height markers (which take no touches) go there.
struct HudStyle {
    float margin = 24;
    float topBarTop = 20;
    float topBarHeight = 130;
    float buttonRowTop = 165;
    float buttonRowHeight = 130;
    float bannerSafeArea = 140;  // the banner and its white strip cover the screen's bottom
    Vector2 nextPanelSize{508, 250};
    float rowGap = 16;
    float currentRowHeight = 130;
    float currentPanelWidth = 620;

    Color barColor{0.1f, 0.12f, 0.2f, 0.72f};
    Color counterText = Color::white();
    Color muscleAccent{1.0f, 0.55f, 0.25f};
    Color moneyAccent{1.0f, 0.84f, 0.3f};
    Color sellColor{0.22f, 0.72f, 0.33f};
    Color shopColor{0.98f, 0.6f, 0.18f};
    Color upgradesColor{0.35f, 0.5f, 0.95f};
    Color battleColor{0.86f, 0.26f, 0.3f};
    Color lockBarColor{0.08f, 0.08f, 0.12f, 0.82f};
    Color badgeColor{0.93f, 0.16f, 0.2f};
    Color settingsColor{0.28f, 0.3f, 0.4f};
    Color panelColor{1, 1, 1, 0.92f};
    Color panelText{0.15f, 0.17f, 0.25f};
    Color buyColor{0.22f, 0.72f, 0.33f};
    Color rewardedColor{0.58f, 0.3f, 0.9f};
    Color fillBack{0.85f, 0.86f, 0.9f};
    Color fillColor{1.0f, 0.62f, 0.2f};
    Color gainPopColor{1.0f, 0.9f, 0.3f};
    Color bestLine{1.0f, 0.84f, 0.3f, 0.9f};
    Color currentLine{1, 1, 1, 0.75f};
    Color markerLabel{0.1f, 0.12f, 0.2f, 0.8f};

    int counterFont = 60;
    int buttonFont = 46;
    int nameFont = 38;
    int gainFont = 40;
    int priceFont = 42;
    int markerFont = 36;
};

// A next-weight panel: preview, name and gain on top, the buy and rewarded buttons below.
NextItemUI& BuildNextItemPanel(Scene& scene, Transform& parent, const char* name, const UIPlace& place,
                               const HudStyle& style, const char* controlPrefix) {
    Image& panel = ui::MakeImage(scene, parent, name, place, style.panelColor);
    // The panel's back takes touches: a tap that misses its buttons must not lift.
    Transform& t = panel.transform();
    NextItemUI* next = panel.gameObject().AddComponentWith<NextItemUI>([&](NextItemUI& n) {
        n.itemPreview = &ui::MakePreview(scene, t, "Preview", UIPlace::TopLeft(16, 16, {130, 130}));
        n.itemName = &ui::MakeText(scene, t, "ItemName", UIPlace::TopLeft(160, 14, {332, 64}), "",
                                   style.nameFont, style.panelText, TextAnchor::MiddleLeft, true);
        ui::MakeIcon(scene, t, "GainIcon", UIPlace::TopLeft(160, 86, {52, 52}), style.muscleAccent, "muscle");
        n.itemMuscleGain = &ui::MakeText(scene, t, "ItemMuscleGain", UIPlace::TopLeft(222, 80, {270, 64}), "",
                                         style.gainFont, style.muscleAccent, TextAnchor::MiddleLeft, true);
        n.BuyButton = &ui::MakeBuyButton(scene, t, "BuyButton", UIPlace::BottomLeft(16, 14, {272, 92}),
                                         style.buyColor, style.priceFont);
    });
    Ref<NextItemUI> target = next;
    next->BuyButton->OnClick += [target] {
        if (target) target->Buy(false);
    };
    RewardedButton& rewarded =
        ui::MakeRewardedButton(scene, t, "RewardedButton", UIPlace::BottomRight(16, 14, {196, 92}),
                               style.rewardedColor, "FREE", 36, true);
    rewarded.OnClick += [target] {
        if (target) target->Buy(true);
    };
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());
    controls.Register(std::string(controlPrefix) + ".buy", *next->BuyButton->button);
    controls.Register(std::string(controlPrefix) + ".rewarded", *rewarded.button);
    return *next;
}

// A height marker: a line across the character with its label at one end. The object is what
// the HUD moves to the height's screen point.
GameObject& BuildScoreLine(Scene& scene, Transform& parent, const char* name, Color lineColor,
                           bool labelRight, const HudStyle& style, Ref<Text>& label, const char* textName) {
    GameObject& line = ui::MakeHolder(scene, parent, name, UIPlace::Centre({}, {520, 64}));
    Transform& t = line.transform();
    ui::MakeIcon(scene, t, "Line", UIPlace::Centre({}, {520, 6}), lineColor, "rounded");
    const float x = labelRight ? 260 + 110 : -(260 + 110);
    Image& back =
        ui::MakeIcon(scene, t, "Label", UIPlace::Centre({x, 0}, {220, 60}), style.markerLabel, "pill");
    if (labelRight) {
        ui::MakeIcon(scene, back.transform(), "Star", UIPlace::At({0, 0.5f}, {12, 0}, {40, 40}), lineColor,
                     "star");
    }
    label = &ui::MakeText(scene, back.transform(), textName, UIPlace::Inset(labelRight ? 54 : 12, 12, 2, 2),
                          "", style.markerFont, lineColor, TextAnchor::MiddleCenter, true);
    return line;
}

}  // namespace

HudScreen BuildHudScreen(Scene& scene, UIManager& ui) {
    const HudStyle style;
    HudScreen hud;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());
    Ref<UIManager> registry = &ui;

    Canvas& canvas = ui::MakeCanvas(scene, "IngameCanvas", 10);
    canvas.SetEnabled(false);
    Transform& root = canvas.transform();
    ui.IngameCanvas = &canvas;
    hud.ingame = &root;

    // The lifting screen: everything the versus match hides.
    RectTransform& idleRect = ui::Panel(scene, root, "IdleCanvas", UIPlace::Fill());
    auto* idle = idleRect.gameObject().AddComponent<Canvas>();
    ui.IdleCanvas = idle;
    Transform& idleRoot = idleRect.transform();

    // Height markers first, so every panel draws over them.
    ui.MaxScoreLine = &BuildScoreLine(scene, idleRoot, "MaxScoreLine", style.bestLine, true, style,
                                      ui.MaxScoreText, "MaxScoreText");
    ui.CurrentScoreLine = &BuildScoreLine(scene, idleRoot, "CurrentScoreLine", style.currentLine, false,
                                          style, ui.CurrentScoreText, "CurrentScoreText");

    // The row under the top bar: shop and upgrades on the left, battle on the right.
    const float rowTop = style.buttonRowTop;
    const float rowH = style.buttonRowHeight;
    Button& shop =
        ui::MakeButton(scene, idleRoot, "ShopButton", UIPlace::TopLeft(style.margin, rowTop, {230, rowH}),
                       style.shopColor, "SHOP", style.buttonFont);
    hud.shopButton = &shop;
    Button& upgrades = ui::MakeButton(scene, idleRoot, "UpgradesButton",
                                      UIPlace::TopLeft(style.margin + 246, rowTop, {300, rowH}),
                                      style.upgradesColor, "UPGRADES", 42);
    hud.upgradesButton = &upgrades;
    upgrades.gameObject().AddComponentWith<UpgradesOpenButton>([&](UpgradesOpenButton& badge) {
        Image& notifier =
            ui::MakeIcon(scene, upgrades.transform(), "Notifier",
                         {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-16, -14}, {64, 64}}, style.badgeColor, "circle");
        badge.Notifier = &notifier.gameObject();
        badge.NotifierText = &ui::MakeText(scene, notifier.transform(), "NotifierText", UIPlace::Fill(), "",
                                           38, Color::white(), TextAnchor::MiddleCenter, true);
        notifier.gameObject().SetActive(false);
    });

    Button& battle =
        ui::MakeButton(scene, idleRoot, "BattleButton", UIPlace::TopRight(style.margin, rowTop, {260, rowH}),
                       style.battleColor, "");
    ui::MakeText(scene, battle.transform(), "Label", UIPlace::Inset(8, 8, 6, 56), "BATTLE", style.buttonFont,
                 Color::white(), TextAnchor::MiddleCenter, true);
    ui.BattleButton = battle.gameObject().AddComponentWith<BattleButton>([&](BattleButton& b) {
        Image& bar = ui::MakeIcon(scene, battle.transform(), "LockBar", UIPlace::Inset(10, 10, rowH - 60, 8),
                                  style.lockBarColor, "pill");
        ui::MakeIcon(scene, bar.transform(), "Lock", UIPlace::At({0, 0.5f}, {14, 0}, {38, 38}),
                     Color::white(), "lock");
        b.LockBar = &bar.gameObject();
        b.LockLevelText = &ui::MakeText(scene, bar.transform(), "LockLevelText", UIPlace::Inset(56, 10, 0, 0),
                                        "", style.markerFont, Color::white(), TextAnchor::MiddleCenter, true);
    });
    battle.onClick += [registry] {
        if (registry) registry->OpenVersusScreen();
    };
    controls.Register("battle", battle);

    // Where the powerup Parts put their buttons and indicators: the screen's sides under the row.
    GameObject& powerupButtons =
        ui::MakeHolder(scene, idleRoot, "PowerupButtonHolder",
                       UIPlace::TopRight(style.margin, rowTop + rowH + 30, {176, 640}));
    auto* buttonColumn = powerupButtons.AddComponent<VerticalLayoutGroup>();
    buttonColumn->spacing = 20;
    buttonColumn->childAlignment = TextAnchor::UpperRight;
    ui.PowerupButtonHolder = &powerupButtons;
    GameObject& activePowerups =
        ui::MakeHolder(scene, idleRoot, "ActivePowerupHolder",
                       UIPlace::TopLeft(style.margin, rowTop + rowH + 30, {160, 640}));
    auto* activeColumn = activePowerups.AddComponent<VerticalLayoutGroup>();
    activeColumn->spacing = 16;
    ui.ActivePowerupHolder = &activePowerups;

    // Bottom: the next two weights, just above the banner's strip.
    const float panelsBottom = style.bannerSafeArea;
    ui.nextItemUI = &BuildNextItemPanel(scene, idleRoot, "NextItemUI",
                                        UIPlace::BottomLeft(style.margin, panelsBottom, style.nextPanelSize),
                                        style, "next");
    ui.secondNextItemUI = &BuildNextItemPanel(
        scene, idleRoot, "SecondNextItemUI",
        UIPlace::BottomRight(style.margin, panelsBottom, style.nextPanelSize), style, "secondNext");

    // Above them: the weight in hand with its lift progress, and the sell button.
    const float rowBottom = panelsBottom + style.nextPanelSize.y + style.rowGap;
    Image& panel = ui::MakeImage(
        scene, idleRoot, "CurrentItemUI",
        UIPlace::BottomLeft(style.margin, rowBottom, {style.currentPanelWidth, style.currentRowHeight}),
        style.panelColor);
    Transform& pt = panel.transform();
    ui.currentItemUI = panel.gameObject().AddComponentWith<CurrentItemUI>([&](CurrentItemUI& current) {
        current.itemPreview =
            &ui::MakePreview(scene, pt, "Preview", UIPlace::At({0, 0.5f}, {10, 0}, {110, 110}));
        current.itemName = &ui::MakeText(scene, pt, "ItemName", UIPlace::TopLeft(135, 8, {470, 50}), "", 36,
                                         style.panelText, TextAnchor::MiddleLeft, true);
        ui::MakeIcon(scene, pt, "GainIcon", UIPlace::TopLeft(135, 58, {40, 40}), style.muscleAccent,
                     "muscle");
        current.itemMuscleGain =
            &ui::MakeText(scene, pt, "ItemMuscleGain", UIPlace::TopLeft(182, 54, {420, 48}), "", 34,
                          style.muscleAccent, TextAnchor::MiddleLeft, true);
        Image& back = ui::MakeIcon(scene, pt, "FillBack", UIPlace::BottomLeft(135, 12, {470, 22}),
                                   style.fillBack, "pill");
        Image& fill = ui::MakeIcon(scene, back.transform(), "Fill", UIPlace::Fill(), style.fillColor, "pill");
        fill.type = Image::Type::Filled;
        fill.SetFillAmount(0);
        current.FillImage = &fill;
    });

    Button& sell = ui::MakeButton(
        scene, idleRoot, "SellButton",
        UIPlace::BottomRight(style.margin, rowBottom,
                             {1080 - 3 * style.margin - style.currentPanelWidth, style.currentRowHeight}),
        style.sellColor, "SELL", 60);
    sell.onClick += [registry] {
        if (registry) registry->SellButton();
    };
    ui.SellButtonUI = &sell;
    controls.Register("sell", sell);

    // The floating gains belong to the game view: over the lifting screen, under every page
    // and panel that opens on it. Copies of the hidden template go under its parent.
    Transform& gains = ui::MakeHolder(scene, idleRoot, "GainTexts", UIPlace::Fill()).transform();
    Text& gainPop = ui::MakeText(scene, gains, "MuscleGainPop", UIPlace::Centre({}, {300, 90}), "+1", 60,
                                 style.gainPopColor, TextAnchor::MiddleCenter, true);
    gainPop.gameObject().SetActive(false);
    ui.MuscleGainPop = &gainPop;

    // Full-screen pages go here, over the lifting screen.
    hud.pages = &ui::MakeHolder(scene, idleRoot, "Pages", UIPlace::Fill()).transform();

    // The top bar stays on the in-game canvas and over the pages: the counters are always seen.
    RectTransform& top = ui::Panel(scene, root, "TopBar",
                                   UIPlace::TopStrip(style.topBarTop, style.topBarHeight, style.margin));
    ui.TopBar = &top.gameObject();
    Transform& tt = top.transform();
    ui::MakeImage(scene, tt, "Back", UIPlace::Fill(), style.barColor);
    ui::MakeIcon(scene, tt, "MuscleIcon", UIPlace::At({0, 0.5f}, {20, 0}, {90, 90}), style.muscleAccent,
                 "muscle");
    ui.MuscleText = &ui::MakeText(scene, tt, "MuscleText", UIPlace::At({0, 0.5f}, {125, 0}, {300, 110}), "0",
                                  style.counterFont, style.counterText, TextAnchor::MiddleLeft, true);
    ui.moneyIcon = &ui::MakeIcon(scene, tt, "MoneyIcon", UIPlace::At({0, 0.5f}, {450, 0}, {90, 90}),
                                 style.moneyAccent, "money");
    ui.MoneyText = &ui::MakeText(scene, tt, "MoneyText", UIPlace::At({0, 0.5f}, {555, 0}, {300, 110}), "0",
                                 style.counterFont, style.counterText, TextAnchor::MiddleLeft, true);
    Button& settings = ui::MakeButton(scene, tt, "SettingsButton",
                                      UIPlace::At({1, 0.5f}, {-20, 0}, {104, 104}), style.settingsColor, "");
    ui::MakeIcon(scene, settings.transform(), "Gear", UIPlace::Fill(16), Color::white(), "gear");
    hud.settingsButton = &settings;

    // Panels over the whole HUD (settings).
    hud.overlay = &ui::MakeHolder(scene, root, "Overlay", UIPlace::Fill()).transform();

    ui.IngameButtons = {&sell, &shop, &upgrades, &battle, &settings};

    // The template of the flying money: hidden, copied at run time under the same parent, over
    // everything built so far (it flies to the counter in the top bar).
    Image& moneyRef =
        ui::MakeIcon(scene, root, "MoneyRef", UIPlace::Centre({}, {80, 80}), style.moneyAccent, "money");
    moneyRef.gameObject().SetActive(false);
    ui.MoneyRef = &moneyRef;
    return hud;
}

}  // namespace bq
