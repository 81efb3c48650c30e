/*
 * Builds the shop page and routes its presses to the components that act on them. Shop opens and
 * closes the window and changes pages; it is given the scrolling list and a template for the
 * tiles. A tile passes its press to its own ShopItemUI, and the detail box passes buying and
 * equipping to ShopItemDescriptionBoxUI. The tab highlight asks Shop for the current page instead
 * of remembering the last press, so it follows page changes from elsewhere too.
 */
#include "scene/shop_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/view/rewarded_button.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "scene/game_assets.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/buy_button.h"
#include "ui/choice_highlight.h"
#include "ui/shop.h"
#include "ui/shop_item_description_box_ui.h"
#include "ui/shop_item_ui.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// The shop's look and layout: a page under the HUD's button row (which stays usable, so the
// upgrades button switches pages); tabs and the close button on top, the tile list on the left
// and the detail box on the right, both ending above the banner's strip.
struct ShopStyle {
    float top = 310;  // under the HUD's button row
    float margin = 24;
    float headerHeight = 110;
    float bannerSafeArea = 140;
    // The detail box gets what the list leaves of a page 1080 wide: 1080 - 3 * 24 - 590 - 20 =
    // 398. Each unit added here is taken from the box and its buttons.
    float listWidth = 590;
    float tileHeight = 170;
    float tileSpacing = 14;
    Vector2 tabSize{250, 100};
    // A fixed height, unlike the list's, which is worked out from bannerSafeArea. A change to the
    // banner's strip does not move the box's lower edge.
    float boxHeight = 780;

    Color tabColor{0.16f, 0.2f, 0.32f};
    // The page showing: its tab turns white like the page's cards, the others stay dark.
    Color chosenTab = Color::white();
    Color chosenTabText{0.15f, 0.17f, 0.25f};
    Color otherTabText{0.72f, 0.75f, 0.84f};
    Color closeColor{0.86f, 0.26f, 0.3f};
    Color tileColor = Color::white();
    Color equippedTile{1.0f, 0.85f, 0.35f};
    Color shownTile{0.74f, 0.85f, 1.0f};
    Color shownMark{0.3f, 0.5f, 0.95f};
    Color lockedCover{0.3f, 0.32f, 0.38f, 0.85f};
    Color text{0.15f, 0.17f, 0.25f};
    Color priceText{0.16f, 0.55f, 0.25f};
    Color equippedText{0.85f, 0.45f, 0.05f};
    Color ownedText{0.45f, 0.47f, 0.52f};
    Color boxColor{1, 1, 1, 0.95f};
    Color iconBack{0.92f, 0.93f, 0.96f};
    Color buyColor{0.22f, 0.72f, 0.33f};
    Color rewardedColor{0.58f, 0.3f, 0.9f};
    Color equipColor{0.3f, 0.5f, 0.95f};

    int nameFont = 38;
    int priceFont = 38;
    int stateFont = 34;
    int boxNameFont = 44;
    int boxTextFont = 34;
    int buttonFont = 42;
};

// The template of one tile: the unlocked face (picture, name, price, equipped and owned
// notes) and the locked face, under a white background that is the tile's button.
Template MakeShopTileTemplate(ShopStyle style) {
    // The style is captured by value because the template is run later, when the local style of
    // BuildShopScreen no longer exists.
    return [style](Scene& scene, Transform* parent) -> GameObject* {
        RectTransform* rootRect = RectTransform::Create(scene, "ShopItemUI", parent);
        // Pivot at the top edge: scrolling to a tile brings its top to the top of the list.
        rootRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {}, {style.listWidth, style.tileHeight});
        GameObject& root = rootRect->gameObject();
        auto* back = root.AddComponent<Image>();
        back->sprite = "rounded";
        back->color = style.tileColor;
        auto* button = root.AddComponent<Button>();
        // A tile that cannot be pressed (the one in the box, a locked one) keeps its colours:
        // its faces say why.
        button->colors.disabledColor = Color::white();
        Transform& t = root.transform();

        ShopItemUI* tile = root.AddComponentWith<ShopItemUI>([&](ShopItemUI& tileUi) {
            tileUi.Background = back;
            tileUi.Button = button;
            // The "Sellected" members mark the equipped item, here in gold. The tile whose item is
            // in the detail box is marked separately, by ShownColor and ShownMark, so the two
            // marks have their own colours.
            tileUi.SellectedColor = style.equippedTile;

            GameObject& unlocked = ui::MakeHolder(scene, t, "UnlockedPanel", UIPlace::Fill());
            Transform& u = unlocked.transform();
            tileUi.UnlockedPanel = &unlocked;
            // One place serves the back, the icon and the 3D preview, which lie on top of each
            // other. At 130 high in a tile of 170 it leaves 20 above and below, and the texts
            // start at 170 to stay clear of it.
            const UIPlace picture = UIPlace::At({0, 0.5f}, {20, 0}, {130, 130});
            ui::MakeIcon(scene, u, "PictureBack", picture, style.iconBack, "rounded");
            tileUi.IconImage = &ui::MakeIcon(scene, u, "IconImage", picture, Color::white(), "rounded");
            tileUi.Item3D = &ui::MakePreview(scene, u, "Item3D", picture);
            tileUi.itemName =
                &ui::MakeText(scene, u, "itemName", UIPlace::TopLeft(170, 18, {style.listWidth - 190, 64}),
                              "", style.nameFont, style.text, TextAnchor::MiddleLeft, true);
            // The equipped and owned notes and the price share the tile's bottom row and would
            // overlap if shown together. The price starts 60 further right (230 instead of 170) to
            // leave room for the money icon.
            const UIPlace state = UIPlace::BottomLeft(170, 22, {style.listWidth - 190, 60});
            Text& price =
                ui::MakeText(scene, u, "itemPrice", UIPlace::BottomLeft(230, 22, {style.listWidth - 250, 60}),
                             "", style.priceFont, style.priceText, TextAnchor::MiddleLeft, true);
            // A child of the price text, so it appears and disappears with the price.
            ui::MakeIcon(scene, price.transform(), "MoneyIcon", UIPlace::At({0, 0.5f}, {-56, 0}, {48, 48}),
                         Color{1.0f, 0.84f, 0.3f}, "money");
            tileUi.itemPrice = &price;
            tileUi.SellectedText =
                &ui::MakeText(scene, u, "SellectedText", state, "EQUIPPED", style.stateFont,
                              style.equippedText, TextAnchor::MiddleLeft, true);
            tileUi.OwnedText = &ui::MakeText(scene, u, "OwnedText", state, "OWNED", style.stateFont,
                                             style.ownedText, TextAnchor::MiddleLeft, true);

            // The tile in the detail box: an arrow on its right edge points at the box.
            tileUi.ShownMark =
                &ui::MakeIcon(scene, t, "ShownMark", UIPlace::At({1, 0.5f}, {-36, 0}, {60, 84}),
                              style.shownMark, "arrow")
                     .gameObject();
            tileUi.ShownColor = style.shownTile;
            tileUi.ShownMark->SetActive(false);

            // Made after the unlocked face and the arrow, so it is drawn over both when it is
            // shown.
            Image& locked =
                ui::MakeIcon(scene, t, "LockedPanel", UIPlace::Fill(), style.lockedCover, "rounded");
            ui::MakeIcon(scene, locked.transform(), "Lock", UIPlace::At({0, 0.5f}, {40, 0}, {90, 90}),
                         Color::white(), "lock");
            ui::MakeText(scene, locked.transform(), "Label", UIPlace::Inset(170, 20, 10, 10), "LOCKED",
                         style.nameFont, Color::white(), TextAnchor::MiddleLeft, true);
            // A new tile starts with its unlocked face, no arrow and no cover.
            locked.gameObject().SetActive(false);
            tileUi.LockedPanel = &locked.gameObject();
        });
        // The press is wired once the component exists, and through a Ref, so it does nothing if
        // the tile is already gone.
        Ref<ShopItemUI> target = tile;
        button->onClick += [target] {
            if (target) target->SellectItem();
        };
        return &root;
    };
}

}  // namespace

// Expects the HUD's pages layer and shop button to exist, since both are dereferenced without a
// test. An empty group list still gives a working window: it has no tabs, and the highlight
// reports no choice.
void BuildShopScreen(Scene& scene, UIManager& ui, const HudScreen& hud,
                     const std::vector<ItemGroupAsset>& groups) {
    const ShopStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    // The window's back takes every touch on the page: nothing behind it lifts.
    Image& background =
        ui::MakeImage(scene, *hud.pages, "Shop", UIPlace::Inset(0, 0, style.top, 0), Color::white(), "panel");
    GameObject& window = background.gameObject();
    Transform& w = window.transform();
    Shop* shop = window.AddComponentWith<Shop>([&](Shop& s) {
        s.Background = &background;
        s.ItemUIReference = MakeShopTileTemplate(style);
    });
    Ref<Shop> target = shop;
    ui.Shop = shop;

    // Tabs, one per group, in shop order, and the close button.
    ChoiceHighlight* tabs = window.AddComponent<ChoiceHighlight>();
    // Runs parallel to tabs->options: entry i names the page of tab i. Both are filled in the same
    // pass of the loop, and the highlight's index is only right while they stay in step.
    std::vector<std::string> tabNames;
    float x = style.margin;
    for (const ItemGroupAsset& group : groups) {
        Button& tab = ui::MakeButton(scene, w, "Tab " + group.ItemGroupName,
                                     UIPlace::TopLeft(x, style.margin, style.tabSize), style.tabColor,
                                     group.ItemGroupName, 40);
        // The label is fetched as the button's first child, so this depends on MakeButton creating
        // the text before any other child.
        tabs->options.push_back({tab.gameObject().GetComponent<Image>(),
                                 tab.transform().GetChild(0)->gameObject().GetComponent<Text>(),
                                 {},
                                 style.chosenTab,
                                 style.tabColor,
                                 style.chosenTabText,
                                 style.otherTabText});
        tabNames.push_back(group.ItemGroupName);
        // Copied for the click handler, which outlives the loop and perhaps the caller's vector.
        // The same name selects the page, identifies the control and finds the highlighted tab, so
        // names should be unique: with duplicates the highlight stops at the first.
        const std::string name = group.ItemGroupName;
        tab.onClick += [target, name] {
            if (target) target->ChangePage(name);
        };
        controls.Register("shop.page:" + name, tab);
        // Tabs start at 24, 290 and 556, and the third ends at 806. The close button begins at 956
        // on a page 1080 wide, so a fourth tab, from 822 to 1072, would reach into it.
        x += style.tabSize.x + 16;
    }
    // Gives the position of the current page among the tabs, for example 1 for the second, or -1
    // when the shop is gone or its page has no tab. The names are copied in because the local list
    // ends with this function.
    tabs->chosen = [target, tabNames] {
        if (!target) return -1;
        const auto at = std::find(tabNames.begin(), tabNames.end(), target->CurrentPage());
        return at == tabNames.end() ? -1 : static_cast<int>(at - tabNames.begin());
    };
    Button& close = ui::MakeButton(
        scene, w, "Close", UIPlace::TopRight(style.margin, style.margin, {100, 100}), style.closeColor, "");
    // Inset by 22 on each side, the cross measures 56 in the button of 100.
    ui::MakeIcon(scene, close.transform(), "Icon", UIPlace::Fill(22), Color::white(), "close");
    // The same call as the HUD's shop button makes, so Shop alone decides whether a press opens or
    // closes.
    close.onClick += [target] {
        if (target) target->OpenCloseShop();
    };
    controls.Register("shop.close", close);

    const float bodyTop = style.margin + style.headerHeight + 10;
    // Anchored to the window's left edge over its whole height, with the pivot at the top left.
    // The negative height is relative to the window: bodyTop is 24 + 110 + 10 = 144, so the list
    // is 284 shorter than the window, 144 at the top and 140 for the banner at the bottom.
    ScrollView& list = ui::MakeScrollList(scene, w, "ScrollRect",
                                          {{0, 0},
                                           {0, 1},
                                           {0, 1},
                                           {style.margin, -bodyTop},
                                           {style.listWidth + 20, -(bodyTop + style.bannerSafeArea)}},
                                          style.tileSpacing, 10);
    shop->ScrollRect = &list;
    shop->ShopContainer = &list.content->gameObject();

    // The detail box beside the list.
    const float boxWidth = 1080 - 3 * style.margin - style.listWidth - 20;
    Image& boxBack =
        ui::MakeImage(scene, w, "DescriptionBox",
                      UIPlace::TopRight(style.margin, bodyTop, {boxWidth, style.boxHeight}), style.boxColor);
    Transform& b = boxBack.transform();
    const Vector2 buttonSize{boxWidth - 40, 110};
    ShopItemDescriptionBoxUI* box =
        boxBack.gameObject().AddComponentWith<ShopItemDescriptionBoxUI>([&](ShopItemDescriptionBoxUI& d) {
            ui::MakeIcon(scene, b, "IconBack", UIPlace::TopCentre(20, {300, 300}), style.iconBack, "rounded");
            d.ItemIcon = &ui::MakeIcon(scene, b, "ItemIcon", UIPlace::TopCentre(20, {300, 300}),
                                       Color::white(), "rounded");
            d.itemName = &ui::MakeText(scene, b, "itemName", UIPlace::TopStrip(335, 70, 16), "",
                                       style.boxNameFont, style.text, TextAnchor::MiddleCenter, true);
            d.itemDescription = &ui::MakeText(scene, b, "itemDescription", UIPlace::TopStrip(410, 60, 16), "",
                                              style.boxTextFont, style.text, TextAnchor::MiddleCenter);

            // Groups what belongs to an item not yet bought: the buy button and, added further
            // down, the rewarded button. Switching this one object hides both.
            GameObject& notBought = ui::MakeHolder(scene, b, "NotBuyed", UIPlace::Fill());
            d.NotBuyed = &notBought;
            d.BuyButton =
                &ui::MakeBuyButton(scene, notBought.transform(), "BuyButton",
                                   UIPlace::TopCentre(500, buttonSize), style.buyColor, style.buttonFont);
            // Takes the same slot as the buy button and the "EQUIPPED" text, 500 below the box's
            // top. This button and the text sit outside the NotBuyed group, so they can be shown
            // while it is hidden.
            d.EquipButton = &ui::MakeButton(scene, b, "EquipButton", UIPlace::TopCentre(500, buttonSize),
                                            style.equipColor, "EQUIP", style.buttonFont);
            d.AlreadyEquippedText =
                &ui::MakeText(scene, b, "AlreadyEquippedText", UIPlace::TopCentre(500, buttonSize),
                              "EQUIPPED", style.buttonFont, style.equippedText, TextAnchor::MiddleCenter,
                              true)
                     .gameObject();
        });
    shop->DescriptionBox = box;
    Ref<ShopItemDescriptionBoxUI> boxRef = box;
    // Both purchase buttons end in the same method; the argument tells them apart, false for this
    // one and true for the rewarded one.
    box->BuyButton->OnClick += [boxRef] {
        if (boxRef) boxRef->Buy(false);
    };
    box->EquipButton->onClick += [boxRef] {
        if (boxRef) boxRef->Equip();
    };
    // Needs the finished box, because its parent is the NotBuyed holder made in the callback
    // above. It starts 15 below the buy button (500 + 110 + 15 = 625) and ends at 735, inside the
    // box's 780.
    RewardedButton& rewarded = ui::MakeRewardedButton(scene, box->NotBuyed->transform(), "RewardedButton",
                                                      UIPlace::TopCentre(625, buttonSize),
                                                      style.rewardedColor, "FREE", style.buttonFont, true);
    rewarded.OnClick += [boxRef] {
        if (boxRef) boxRef->Buy(true);
    };
    controls.Register("shop.buy", *box->BuyButton->button);
    controls.Register("shop.rewarded", *rewarded.button);
    controls.Register("shop.equip", *box->EquipButton);

    hud.shopButton->onClick += [target] {
        if (target) target->OpenCloseShop();
    };
    controls.Register("shop.open", *hud.shopButton);
    // The shop starts closed. The button that opens it belongs to the HUD, outside this window, so
    // it can still be pressed while the window is inactive.
    window.SetActive(false);
}

}  // namespace bq
