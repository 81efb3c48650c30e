/*
 * Drives the shop through its named controls and checks the tiles, the description box, the
 * equipped item and the money. Opening the shop builds the first group's page; choosing another
 * tab builds that group's page into the same container and hides the first one's tiles. Pressing a
 * tile puts its item into the box, whose buttons buy or equip it. Locks, marks and prices follow
 * the model on the next frame, so the tests run a frame between a change and reading them.
 */
#include "scene/shop_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scene/game_scene_fixture.h"
#include "ui/shop.h"
#include "ui/shop_item_description_box_ui.h"
#include "ui/shop_item_ui.h"
#include "ui/upgrades_page.h"

namespace bq {
namespace {

class ShopScreenTest : public testing::GameSceneTest {
  protected:
    Shop& shop() { return *ui().Shop; }
    ShopItemDescriptionBoxUI& box() { return *shop().DescriptionBox; }
    // Finds only pages that were already built, and gives null for a group whose tab has not been
    // opened yet. Callers dereference the result, so they open the page first.
    const Shop::ShopPage* Page(const std::string& group) {
        for (const Shop::ShopPage& page : shop().GeneratedPages) {
            if (page.itemGroup->ItemGroupName == group) return &page;
        }
        return nullptr;
    }
    // Looks at the "Weight" page only, which exists once the shop has been opened. An index past
    // the last tile throws from at().
    ShopItemUI& Tile(std::size_t index) { return *Page("Weight")->GeneratedShopItemUis.at(index); }
    // The control's name comes from the item's Id, not from the tile, so it can be formed whether
    // or not the page is built.
    std::string TileControl(std::size_t index) { return "shop.tile:" + weights().items.at(index)->Id; }
    // Asks for activeInHierarchy, so a part whose own flag is on still counts as off while a
    // parent is hidden. An empty reference counts as off too.
    static bool IsOn(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    template <class T>
    static bool IsOn(const Ref<T>& widget) {
        return widget && widget->gameObject().activeInHierarchy();
    }
    int Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(ShopScreenTest, FirstOpeningBuildsTheFirstGroupsPageScrolledToTheEquippedItem) {
    SkipRatingPrompt();
    StartPlaying();
    // Reaching level 10 leaves the weight at index 10 equipped. The checks on the box and the
    // scroll position below rely on that index.
    ReachLevel(10);
    DeclineOffers();
    analytics->Clear();
    ASSERT_TRUE(Press("shop.open"));
    EXPECT_EQ(Count(EventNames(), "Shop_Page_Opened"), 1);
    EXPECT_TRUE(shop().gameObject().activeSelf());
    EXPECT_EQ(ui().OpenedPages, (std::vector<Ref<GameObject>>{&shop().gameObject()}));

    ASSERT_EQ(shop().GeneratedPages.size(), 1u);
    const Shop::ShopPage& page = *Page("Weight");
    ASSERT_EQ(page.GeneratedShopItemUis.size(), weights().items.size());
    for (std::size_t i = 0; i < weights().items.size(); ++i) {
        EXPECT_EQ(page.GeneratedShopItemUis[i]->ConnectedItem, weights().items[i]);
        // Only one page exists here, so the sibling indexes in the shared container start at 0 and
        // match the item indexes.
        EXPECT_EQ(page.GeneratedShopItemUis[i]->transform().GetSiblingIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(shop().Background->color, weights().GroupColor);
    EXPECT_EQ(box().SellectedItem, weights().items[10]);
    EXPECT_EQ(Dump()["texts"]["DescriptionBox"]["itemName"], weights().items[10]->Id);

    // The equipped tile's top is at the top of the list.
    Frames(1);
    // Both rectangles are in screen space, so they can be compared although the tile and the list
    // have different parents. The top edges may differ by up to 1.
    const Rect view = shop().ScrollRect->GetComponent<RectTransform>()->screenRect();
    const Rect tile = Tile(10).GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(tile.yMax(), view.yMax(), 1.0f);
    EXPECT_TRUE(Shown(TileControl(10)));
}

TEST_F(ShopScreenTest, PagesAreBuiltOnceAndReused) {
    StartPlaying();
    ASSERT_TRUE(Press("shop.open"));
    // Keeps the tile object itself. Comparing it after reopening proves reuse, where a rebuilt
    // tile for the same item would be a different object.
    const Ref<ShopItemUI> first = Page("Weight")->GeneratedShopItemUis.front();
    analytics->Clear();
    ASSERT_TRUE(Press("shop.close"));
    EXPECT_TRUE(EventNames().empty());  // closing sends nothing
    EXPECT_FALSE(shop().gameObject().activeSelf());
    ASSERT_TRUE(Press("shop.open"));
    EXPECT_EQ(Count(EventNames(), "Shop_Page_Opened"), 1);
    EXPECT_EQ(Page("Weight")->GeneratedShopItemUis.front(), first);

    ASSERT_TRUE(Press("shop.page:Genetic"));
    ItemGroup& genes = *game().GeneticGroup;
    EXPECT_EQ(shop().Background->color, genes.GroupColor);
    EXPECT_EQ(box().SellectedItem, genes.SellectedItem);
    EXPECT_FALSE(first->gameObject().activeSelf());
    ASSERT_TRUE(Press("shop.page:Weight"));
    EXPECT_EQ(shop().GeneratedPages.size(), 2u);
    // Hidden tiles stay in the container, so the count is the sum of both groups. Building the
    // weights again on the way back would raise it.
    EXPECT_EQ(shop().ShopContainer->transform().childCount(),
              static_cast<int>(weights().items.size() + genes.items.size()));
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(Page("Genetic")->GeneratedShopItemUis.front()->gameObject().activeSelf());
}

TEST_F(ShopScreenTest, TilesFromPositionTwoAreLockedUntilTheirPredecessorIsOwned) {
    StartPlaying();
    ASSERT_TRUE(Press("shop.open"));
    Frames(1);
    EXPECT_FALSE(Enabled(TileControl(0)));  // shown in the box already
    EXPECT_TRUE(Enabled(TileControl(1)));   // never locked
    EXPECT_FALSE(IsOn(Tile(1).LockedPanel));
    // Item 2 is locked because item 1 is not owned yet; position 1 stays open although nothing has
    // been bought.
    EXPECT_TRUE(IsOn(Tile(2).LockedPanel));
    EXPECT_FALSE(IsOn(Tile(2).UnlockedPanel));
    EXPECT_FALSE(Enabled(TileControl(2)));

    ASSERT_TRUE(Press(TileControl(1)));
    EXPECT_EQ(box().SellectedItem, weights().items[1]);
    Frames(1);
    // The tile whose item is in the box cannot be pressed. Moving from tile 0 to tile 1 therefore
    // disables tile 1 and frees tile 0.
    EXPECT_FALSE(Enabled(TileControl(1)));
    EXPECT_TRUE(Enabled(TileControl(0)));
    EXPECT_EQ(Dump()["texts"]["DescriptionBox"]["itemDescription"], weights().items[1]->ShopDescription());

    // Sets the flag directly instead of buying, which shows that the lock on tile 2 depends on its
    // predecessor's ownership alone and is worked out again each frame.
    weights().items[1]->Unlocked = true;
    Frames(1);
    EXPECT_TRUE(IsOn(Tile(2).UnlockedPanel));
    EXPECT_TRUE(Enabled(TileControl(2)));
}

TEST_F(ShopScreenTest, TheTileInTheBoxAndThePageShowingAreMarked) {
    StartPlaying();
    ASSERT_TRUE(Press("shop.open"));
    Frames(1);
    // Reads the tab's face colour through the control registry. White stands for the page showing;
    // for the other tab the test asks only that it is not white.
    auto tabFace = [this](const std::string& group) {
        return ControlRegistry::Of(runtime()).FindSelectable("shop.page:" + group)->image()->color;
    };
    // Tile, whether it points at the box, and its background.
    struct Case {
        std::size_t tile;
        bool marked;
        Color background;
    };
    auto check = [this](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tile);
            EXPECT_EQ(IsOn(Tile(c.tile).ShownMark), c.marked);
            EXPECT_EQ(Tile(c.tile).Background->color, c.background);
        }
    };
    // The equipped first weight is in the box: marked, in the equipped colour.
    check({{0, true, Tile(0).SellectedColor}, {1, false, Color::white()}, {2, false, Color::white()}});
    EXPECT_EQ(tabFace("Weight"), Color::white());
    EXPECT_NE(tabFace("Genetic"), Color::white());

    ASSERT_TRUE(Press(TileControl(1)));
    Frames(1);
    // The mark follows the box, while the equipped colour stays with the equipped item. Tile 0 is
    // still equipped, so it keeps SellectedColor after losing the mark, and tile 1 gets ShownColor
    // because it is shown but not equipped.
    check({{0, false, Tile(0).SellectedColor}, {1, true, Tile(1).ShownColor}, {2, false, Color::white()}});

    ASSERT_TRUE(Press("shop.page:Genetic"));
    Frames(1);
    EXPECT_EQ(tabFace("Genetic"), Color::white());
    EXPECT_NE(tabFace("Weight"), Color::white());
}

TEST_F(ShopScreenTest, BuyingFromTheBoxEquipsAndEquippingMovesTheMark) {
    StartPlaying();
    ASSERT_TRUE(Press("shop.open"));
    ASSERT_TRUE(Press(TileControl(1)));
    const auto item = weights().items[1];
    // One less than the price is the edge case: the buy button is visible but disabled. Exactly
    // the price, set further down, is enough to buy.
    game().SetTotalCurrency(item->GetCost() - 1);
    Frames(1);
    EXPECT_TRUE(IsOn(box().NotBuyed));
    EXPECT_FALSE(IsOn(box().EquipButton));
    EXPECT_TRUE(Shown("shop.buy"));
    EXPECT_FALSE(Enabled("shop.buy"));
    EXPECT_TRUE(IsOn(Tile(1).itemPrice));

    game().SetTotalCurrency(item->GetCost());
    Frames(1);
    // Drops the events recorded so far, so that the count of 1 belongs to this purchase.
    analytics->Clear();
    ASSERT_TRUE(Press("shop.buy"));
    EXPECT_EQ(Count(EventNames(), "ItemBought_Shop"), 1);
    EXPECT_EQ(weights().SellectedItem, item);
    Frames(1);
    // A purchase also equips: the box shows the equipped note, the tile the equipped face.
    EXPECT_FALSE(IsOn(box().NotBuyed));
    EXPECT_FALSE(IsOn(box().EquipButton));
    EXPECT_TRUE(IsOn(box().AlreadyEquippedText));
    EXPECT_EQ(Tile(1).Background->color, Tile(1).SellectedColor);
    EXPECT_TRUE(IsOn(Tile(1).SellectedText));
    EXPECT_FALSE(IsOn(Tile(1).itemPrice));
    EXPECT_TRUE(IsOn(Tile(0).OwnedText));

    // Equipping the owned first weight from the box moves the mark back at once.
    ASSERT_TRUE(Press(TileControl(0)));
    ASSERT_TRUE(Press("shop.equip"));
    EXPECT_EQ(weights().SellectedItem, weights().items[0]);
    // Read before any frame runs, so both the group's selection and the weight in the hand have to
    // change during the press itself.
    EXPECT_EQ(Dump()["held"], weights().items[0]->Id);
    Frames(1);
    EXPECT_TRUE(IsOn(Tile(0).SellectedText));
    EXPECT_TRUE(IsOn(Tile(1).OwnedText));
    EXPECT_EQ(Tile(1).Background->color, Color::white());
    EXPECT_TRUE(IsOn(box().AlreadyEquippedText));
}

TEST_F(ShopScreenTest, ATilesFirstRenderBecomesTheItemsFlatPicture) {
    StartPlaying();
    const auto item = weights().items[1];
    // The item starts without a flat picture, which is why its tile shows the 3D preview and hides
    // IconImage until the first frame is drawn.
    ASSERT_FALSE(item->Icon);
    ASSERT_TRUE(Press("shop.open"));
    EXPECT_TRUE(IsOn(Tile(1).Item3D));
    EXPECT_FALSE(IsOn(Tile(1).IconImage));
    Frames(1);  // the draw stage makes the pictures
    ASSERT_TRUE(item->Icon);
    EXPECT_EQ(item->Icon, Tile(1).Item3D->texture);
    // Asks for another render. After the next frame the item's Icon has to match the preview's
    // texture again, so a picture kept from the first render must not go stale.
    Tile(1).Item3D->Refresh();
    Frames(1);
    EXPECT_EQ(item->Icon, Tile(1).Item3D->texture);  // each render is the new picture
    ASSERT_TRUE(Press(TileControl(1)));
    EXPECT_EQ(box().ItemIcon->texture, item->Icon);  // the box shows the flat picture
}

TEST_F(ShopScreenTest, OpeningOnePageClosesTheOther) {
    StartPlaying();
    ASSERT_TRUE(Press("shop.open"));
    analytics->Clear();
    ASSERT_TRUE(Press("upgrades.open"));
    auto* upgrades = runtime().scene().FindObjectOfType<UpgradesPage>(true);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_FALSE(shop().gameObject().activeSelf());
    EXPECT_TRUE(upgrades->gameObject().activeSelf());
    // The list holds just the upgrades page, so opening it must both hide the shop and take the
    // shop out of the list.
    EXPECT_EQ(ui().OpenedPages, (std::vector<Ref<GameObject>>{&upgrades->gameObject()}));
    EXPECT_EQ(Count(EventNames(), "Upgrades_Page_Opened"), 1);
    EXPECT_EQ(Dump()["windows"].front(), "UpgradesPage");

    ASSERT_TRUE(Press("shop.open"));
    EXPECT_FALSE(upgrades->gameObject().activeSelf());
    EXPECT_TRUE(shop().gameObject().activeSelf());
    // Closing leaves the page listed; the next opener empties the list.
    ASSERT_TRUE(Press("shop.close"));
    EXPECT_EQ(ui().OpenedPages.size(), 1u);
}

}  // namespace
}  // namespace bq
