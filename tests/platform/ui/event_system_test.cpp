#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/transform.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

using test::UITestScene;

// Two canvases with overlapping widgets: the HUD (order 0) with a panel, a button on the
// panel and a label over the button, and a popup canvas (order 5) made earlier in the
// hierarchy.
class HitTest : public testing::Test {
  protected:
    HitTest() {
        popupCanvas = ui.MakeCanvas("Popup", 5);
        hud = ui.MakeCanvas("HUD", 0);
        panel = ui.ImageBox(*hud, "Panel", {0, 0}, {600, 600});
        button = ui.ButtonBox(*panel, "Button", {100, 100}, {200, 200});
        label = ui.Box(*button, "Label", {0, 0}, {200, 200})->gameObject().AddComponent<Text>();
        popup = ui.ImageBox(*popupCanvas, "Window", {400, 400}, {400, 400});
    }

    GameObject* At(float x, float y) { return ui.events->RaycastObject({x, y}); }

    UITestScene ui;
    Canvas* popupCanvas;
    Canvas* hud;
    Image* panel;
    Button* button;
    Text* label;
    Image* popup;
};

TEST_F(HitTest, FindsTheTopMostRaycastTarget) {
    EXPECT_EQ(At(150, 150), &button->gameObject());  // the label takes no touches
    EXPECT_EQ(At(50, 50), &panel->gameObject());
    EXPECT_EQ(At(500, 500), &popup->gameObject());  // higher sorting order wins over hierarchy
    EXPECT_EQ(At(700, 700), &popup->gameObject());
    EXPECT_EQ(At(900, 900), nullptr);
    EXPECT_FALSE(ui.events->IsPointerOverUI(Vector2(900, 900)));

    // Later siblings draw over earlier ones.
    Image* cover = ui.ImageBox(*panel, "Cover", {150, 150}, {100, 100});
    EXPECT_EQ(At(160, 160), &cover->gameObject());
    cover->transform().SetSiblingIndex(0);
    EXPECT_EQ(At(160, 160), &button->gameObject());

    // Equal sorting orders go by hierarchy: the popup canvas comes first, so it is beneath.
    popupCanvas->sortingOrder = 0;
    EXPECT_EQ(At(500, 500), &panel->gameObject());
    label->raycastTarget = true;
    EXPECT_EQ(At(150, 150), &label->gameObject());
}

TEST_F(HitTest, HiddenWidgetsDisabledCanvasesAndNonTargetsAreSkipped) {
    popup->gameObject().SetActive(false);
    EXPECT_EQ(At(500, 500), &panel->gameObject());
    popup->gameObject().SetActive(true);

    popupCanvas->SetEnabled(false);
    EXPECT_EQ(At(500, 500), &panel->gameObject());
    EXPECT_EQ(At(700, 700), nullptr);
    popupCanvas->SetEnabled(true);

    button->image()->raycastTarget = false;
    EXPECT_EQ(At(150, 150), &panel->gameObject());
    button->image()->raycastTarget = true;
    button->image()->SetEnabled(false);  // a switched-off graphic is neither drawn nor hit
    EXPECT_EQ(At(150, 150), &panel->gameObject());
    button->image()->SetEnabled(true);

    panel->gameObject().SetActive(false);  // hides its children too
    EXPECT_EQ(At(150, 150), nullptr);
    panel->gameObject().SetActive(true);

    // A nested canvas: hidden with its parent canvas even when sorted on its own.
    Canvas* nested = ui.MakeCanvas("Nested", 9, &hud->transform());
    nested->overrideSorting = true;
    Image* badge = ui.ImageBox(*nested, "Badge", {500, 500}, {50, 50});
    EXPECT_EQ(At(510, 510), &badge->gameObject());  // order 9 is above the popup's 5
    hud->SetEnabled(false);
    EXPECT_EQ(At(510, 510), &popup->gameObject());
    EXPECT_EQ(At(150, 150), nullptr);
}

TEST_F(HitTest, DrawOrderFollowsSortingThenHierarchy) {
    const UIDrawList list = ui.events->BuildDrawList();
    std::vector<std::string> names;
    for (const UIDrawItem& item : list.items) names.push_back(item.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Button", "Label", "Window"}));

    // More canvases, made out of order: by sorting order, equal orders in hierarchy order.
    for (const auto& [name, order] : std::vector<std::pair<std::string, int>>{
             {"C3a", 3}, {"C1a", 1}, {"C3b", 3}, {"Cm1", -1}, {"C1b", 1}}) {
        ui.ImageBox(*ui.MakeCanvas(name, order), name + "Image", {0, 0}, {10, 10});
    }
    names.clear();
    for (const UIDrawItem& item : ui.events->BuildDrawList().items) names.push_back(item.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cm1Image", "Panel", "Button", "Label", "C1aImage", "C1bImage",
                                               "C3aImage", "C3bImage", "Window"}));
}

// The bot asks only whether a control would take a press: the same answer as its full state.
TEST_F(HitTest, APressableControlIsOneShownAndInteractable) {
    ControlRegistry& controls = ControlRegistry::Of(ui.runtime);
    controls.Register("button", *button);
    ControlName kept("button");
    auto agrees = [&](bool expected) {
        const auto state = controls.Find("button");
        EXPECT_EQ(state && state->visible && state->interactable, expected);
        EXPECT_EQ(controls.Pressable("button"), expected);
        EXPECT_EQ(controls.Pressable(kept), expected);
    };
    const struct {
        const char* state;
        std::function<void()> apply, undo;
        bool pressable;
    } cases[] = {
        {"shown", [] {}, [] {}, true},
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; },
         false},
        {"switched off", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }, false},
        {"its panel hidden", [&] { panel->gameObject().SetActive(false); },
         [&] { panel->gameObject().SetActive(true); }, false},
        {"its canvas off", [&] { hud->SetEnabled(false); }, [&] { hud->SetEnabled(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        c.apply();
        agrees(c.pressable);
        c.undo();
        agrees(true);
    }
    EXPECT_FALSE(controls.Pressable("nothing"));
    Button* loose = ui.ButtonBox(*ui.MakeCanvas("Loose"), "Loose", {0, 0}, {10, 10});
    loose->transform().SetParent(nullptr, false);  // no canvas above: never shown
    controls.Register("loose", *loose);
    EXPECT_FALSE(controls.Pressable("loose"));
    EXPECT_FALSE(controls.Find("loose")->visible);
}

// A kept name answers for the widget registered under it now: each step changes the registry
// (or the widget) after the name was asked about.
TEST_F(HitTest, AKeptControlNameFollowsTheRegistry) {
    ControlRegistry& controls = ControlRegistry::Of(ui.runtime);
    Button* other = ui.ButtonBox(*hud, "Other", {400, 100}, {100, 100});
    other->interactable = false;
    ControlName kept("button");
    const struct {
        const char* change;
        std::function<void()> make;
        bool pressable;
    } steps[] = {
        {"not registered yet", [] {}, false},
        {"registered", [&] { controls.Register("button", *button); }, true},
        {"another name registered", [&] { controls.Register("else", *other); }, true},
        {"registered again to another widget", [&] { controls.Register("button", *other); }, false},
        {"back to the first", [&] { controls.Register("button", *button); }, true},
        {"unregistered", [&] { controls.Unregister("button"); }, false},
        {"registered once more", [&] { controls.Register("button", *button); }, true},
        {"its widget destroyed", [&] { ui.runtime.scene().DestroyImmediate(&button->gameObject()); }, false},
    };
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(controls.Pressable(kept), step.pressable) << step.change;
        EXPECT_EQ(controls.Pressable("button"), step.pressable) << step.change;
    }
    // Another registry (another run) never answers from this one's lookup.
    ControlRegistry fresh;
    EXPECT_FALSE(fresh.Pressable(kept));
    fresh.Register("button", *other);
    other->interactable = true;
    EXPECT_TRUE(fresh.Pressable(kept));
}

TEST_F(HitTest, AMaskClipsHitsToItsRect) {
    panel->gameObject().AddComponent<RectMask>();
    Image* overhang = ui.ImageBox(*panel, "Overhang", {500, 0}, {300, 100});
    EXPECT_EQ(At(550, 50), &overhang->gameObject());
    EXPECT_EQ(At(700, 50), nullptr);  // outside the panel
}

TEST_F(HitTest, PartsAddedOrRemovedAfterAWalkAreNoticed) {
    Image* overhang = ui.ImageBox(*panel, "Overhang", {500, 0}, {300, 100});
    EXPECT_EQ(At(700, 50), &overhang->gameObject());  // laid out once without a mask
    auto* mask = panel->gameObject().AddComponent<RectMask>();
    EXPECT_EQ(At(700, 50), nullptr);
    ui.runtime.scene().DestroyImmediate(mask);
    EXPECT_EQ(At(700, 50), &overhang->gameObject());
}

// A headless run keeps no draw list, but its draw stage must leave the UI laid out exactly as
// a drawn run's does: layout groups arranged, nested canvases that sort on their own included.
TEST(DrawStage, WithoutADrawListTheUIIsLaidOutTheSame) {
    auto run = [](bool keepsDrawList) {
        UITestScene ui;
        ui.events->keepsDrawList = keepsDrawList;
        Canvas* hud = ui.MakeCanvas("HUD");
        Canvas* nested = ui.MakeCanvas("Nested", 3, &hud->transform());
        nested->overrideSorting = true;
        RectTransform* column = ui.Box(*nested, "Column", {100, 100}, {300, 900});
        column->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 20;
        std::vector<Image*> rows;
        for (int i = 0; i < 3; ++i) rows.push_back(ui.ImageBox(*column, "Row", {0, 0}, {100, 100}));
        ui.Frame();
        column->SetSizeDelta({300, 600});
        ui.Frame();
        std::vector<Vector3> placed;
        for (Image* row : rows) placed.push_back(row->transform().position());
        placed.push_back(Vector3(static_cast<float>(ui.events->drawList().items.size()), 0, 0));
        return placed;
    };
    const std::vector<Vector3> drawn = run(true);
    const std::vector<Vector3> headless = run(false);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn.back().x, 3);     // the drawn run lists its three rows
    EXPECT_EQ(headless.back().x, 0);  // the headless one lists nothing
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i], headless[i]) << "row " << i;
        if (i > 0) {
            EXPECT_NE(drawn[i], drawn[i - 1]);  // the group did arrange them
        }
    }
}

TEST_F(HitTest, IsPointerOverUIForTouchesAndTheMouse) {
    ui.input->feed().TouchDown(4, {150, 150});
    ui.input->feed().TouchDown(5, {900, 900});
    ui.Frame();
    EXPECT_TRUE(ui.events->IsPointerOverUI(4));
    EXPECT_FALSE(ui.events->IsPointerOverUI(5));
    EXPECT_FALSE(ui.events->IsPointerOverUI(6));  // no such touch
    // No mouse has been seen: the pointer is over nothing, even at the origin over the panel.
    EXPECT_FALSE(ui.events->IsPointerOverUI());
    ui.input->feed().MouseMove({10, 10});
    ui.Frame();
    EXPECT_TRUE(ui.events->IsPointerOverUI());
    EXPECT_TRUE(ui.events->IsPointerOverUI(kMousePointerId));
}

// Buttons click on release over the same button they were pressed on.
class ButtonClicks : public testing::Test {
  protected:
    ButtonClicks() {
        canvas = ui.MakeCanvas("Canvas");
        a = ui.ButtonBox(*canvas, "A", {0, 0}, {200, 200}, &clicksA);
        b = ui.ButtonBox(*canvas, "B", {300, 0}, {200, 200}, &clicksB);
    }

    UITestScene ui;
    Canvas* canvas;
    Button* a;
    Button* b;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(ButtonClicks, ATapClicksOnReleaseNotOnPress) {
    ui.Down({100, 100});
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(clicksA, 0);
    ui.Up({110, 90});
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->isPressed());

    ui.Tap({400, 100});
    EXPECT_EQ(clicksB, 1);
    ui.Tap({250, 100});  // between the buttons
    EXPECT_EQ(clicksA + clicksB, 2);
}

TEST_F(ButtonClicks, ReleasingElsewhereClicksNothing) {
    ui.Down({100, 100});
    ui.MoveTo({400, 100});
    ui.Up({400, 100});  // over B, but B was not pressed
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);

    ui.Down({100, 100});
    ui.MoveTo({700, 700});
    ui.MoveTo({150, 150});  // back over A before letting go
    ui.Up({150, 150});
    EXPECT_EQ(clicksA, 1);

    ui.Down({100, 100});
    ui.input->feed().TouchCancel(0);
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(ButtonClicks, ANonInteractableButtonCatchesThePressButDoesNothing) {
    // A button behind A: with A not interactable the tap must not fall through to it.
    int behindClicks = 0;
    Button* behind = ui.ButtonBox(*canvas, "Behind", {0, 0}, {200, 200}, &behindClicks);
    behind->transform().SetSiblingIndex(0);
    a->interactable = false;
    ui.Tap({100, 100});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(a->image()->tint(), a->colors.disabledColor);

    // Interactable again by the time the finger lifts: the click counts.
    ui.Down({100, 100});
    a->interactable = true;
    ui.Up({100, 100});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(a->image()->tint(), Color::white());

    // Hidden between press and release: nothing.
    ui.Down({100, 100});
    a->gameObject().SetActive(false);
    ui.Up({100, 100});
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonClicks, TheMouseClicksWhenThereAreNoTouches) {
    ui.input->feed().MouseDown(0, {100, 100});
    ui.input->feed().MouseUp(0, {100, 100});
    ui.Frame();
    EXPECT_EQ(clicksA, 0);
    ui.Frame();
    EXPECT_EQ(clicksA, 1);

    // The window losing focus lets the button go without a click.
    ui.input->feed().MouseDown(0, {100, 100});
    ui.Frame();
    ui.input->feed().CancelAll();
    ui.Frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(ButtonClicks, TwoFingersPressTwoButtons) {
    ui.input->feed().TouchDown(0, {100, 100});
    ui.input->feed().TouchDown(1, {400, 100});
    ui.Frame();
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    ui.input->feed().TouchUp(1, {400, 100});
    ui.input->feed().TouchUp(0, {400, 100});
    ui.Frame();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 1);
}

// A list of buttons in a masked scroll view.
class ScrollDrag : public testing::Test {
  protected:
    ScrollDrag() {
        Canvas* canvas = ui.MakeCanvas("Canvas");
        Image* frame = ui.ImageBox(*canvas, "Scroll", {0, 0}, {400, 500});
        view = frame->gameObject().AddComponent<ScrollView>();
        frame->gameObject().AddComponent<RectMask>();
        RectTransform* content = RectTransform::Create(ui.runtime.scene(), "Content", &frame->transform());
        content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
        column->fitHeight = true;
        column->childForceExpandWidth = true;
        for (int i = 0; i < 10; ++i) {
            Button* tile = ui.ButtonBox(*content, "Tile" + std::to_string(i), {0, 0}, {100, 100}, &clicks[i]);
            tiles.push_back(tile);
        }
        view->content = content;
        ui.Frame();
    }

    UITestScene ui;
    ScrollView* view;
    std::vector<Button*> tiles;
    int clicks[10] = {};
};

TEST_F(ScrollDrag, DraggingScrollsTheContentAndCancelsTheTileClick) {
    view->inertia = false;  // the content stops where the finger lets go
    EXPECT_EQ(ui.events->RaycastObject({200, 450}), &tiles[0]->gameObject());
    EXPECT_EQ(ui.events->RaycastObject({200, 50}), &tiles[4]->gameObject());
    EXPECT_EQ(ui.events->RaycastObject({200, -50}), nullptr);  // below the viewport: clipped

    ui.Down({200, 50});
    EXPECT_TRUE(tiles[4]->isPressed());
    ui.MoveTo({200, 55});  // inside the drag threshold: still a press
    EXPECT_TRUE(tiles[4]->isPressed());
    ui.MoveTo({200, 350});
    EXPECT_FALSE(tiles[4]->isPressed());
    ui.Up({200, 350});
    EXPECT_EQ(clicks[4], 0);
    EXPECT_NEAR(view->content->anchoredPosition().y, 300, 1e-3f);  // moved with the finger
    EXPECT_EQ(ui.events->RaycastObject({200, 450}), &tiles[3]->gameObject());

    // Dragging far past the end stops at the last tile.
    ui.Down({200, 100});
    ui.MoveTo({200, 2000});
    ui.Up({200, 2000});
    EXPECT_NEAR(view->content->anchoredPosition().y, 500, 1e-3f);  // 1000 tall in a 500 view
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-3f);
    ui.Tap({200, 50});
    EXPECT_EQ(clicks[9], 1);
}

TEST_F(ScrollDrag, AFlickKeepsSlidingAndTheWheelScrolls) {
    ui.Down({200, 100});
    for (int y = 120; y <= 200; y += 20) ui.MoveTo({200, static_cast<float>(y)});
    ui.Up({200, 200});
    const float released = view->content->anchoredPosition().y;
    EXPECT_GT(view->velocity().y, 0);
    for (int i = 0; i < 10; ++i) ui.Frame();
    EXPECT_GT(view->content->anchoredPosition().y, released);
    for (int i = 0; i < 600; ++i) ui.Frame();
    EXPECT_EQ(view->velocity(), Vector2::zero());

    view->SetVerticalNormalizedPosition(1);  // back to the top
    EXPECT_NEAR(view->content->anchoredPosition().y, 0, 1e-3f);
    ui.input->feed().MouseMove({200, 200});
    ui.input->feed().MouseWheel({0, -2});  // towards the player: further down the list
    ui.Frame();
    EXPECT_NEAR(view->content->anchoredPosition().y, 2 * view->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollDrag, ShortContentStaysAtTheTop) {
    for (std::size_t i = 3; i < tiles.size(); ++i) tiles[i]->gameObject().SetActive(false);
    ui.Frame();
    view->content->SetAnchoredPosition({0, 120});
    ui.Frame();  // the scroll view brings it back
    EXPECT_NEAR(view->content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(ui.events->RaycastObject({200, 450}), &tiles[0]->gameObject());
}

}  // namespace
}  // namespace bq
