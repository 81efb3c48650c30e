// A layout walk that changed nothing is kept: hit tests use its list, and a headless draw
// stage skips its walk, until something the walk reads changes. Every such change must be seen.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/transform.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

using test::UITestScene;

// Canvas units are screen pixels (1080 x 1920, the reference), from the bottom-left:
//   HUD (order 0): buttons A (0..200, 0..200) and B (300..500, 0..200); a row group at
//     (0..600, 400..600) with buttons R1, R2 in 200-wide cells; a grid at (0..600, 800..1000)
//     with C1, C2 in 200-square cells; a masked box (600..800, 400..600), its mask off, with O
//     overhanging it to x 1000; a nested canvas Inner (order 10, not sorting on its own) with
//     N at (0..200, 1200..1400).
//   Popup (order 5, made first): P over N.
struct KeptScene {
    explicit KeptScene(bool keepsDrawList) {
        ui.events->keepsDrawList = keepsDrawList;
        popup = ui.MakeCanvas("Popup", 5);
        hud = ui.MakeCanvas("HUD", 0);
        hud->scaleFactor = 2;  // only read in ConstantPixelSize mode
        Add(*hud, "A", {0, 0}, {200, 200});
        Add(*hud, "B", {300, 0}, {200, 200});
        row = ui.Box(*hud, "Row", {0, 400}, {600, 200});
        rowGroup = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        Add(*row, "R1", {0, 0}, {200, 200});
        Add(*row, "R2", {0, 0}, {200, 200});
        RectTransform* cells = ui.Box(*hud, "Cells", {0, 800}, {600, 200});
        grid = cells->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 200};
        Add(*cells, "C1", {0, 0}, {0, 0});
        Add(*cells, "C2", {0, 0}, {0, 0});
        RectTransform* clip = ui.Box(*hud, "Clip", {600, 400}, {200, 200});
        mask = clip->gameObject().AddComponent<RectMask>();
        mask->SetEnabled(false);
        Add(*clip, "O", {0, 0}, {400, 200});
        inner = ui.MakeCanvas("Inner", 10, &hud->transform());
        Add(*inner, "N", {0, 1200}, {200, 200});
        Add(*popup, "P", {0, 1200}, {200, 200});
    }

    void Add(Component& parent, const std::string& name, Vector2 pos, Vector2 size) {
        buttons[name] = ui.ButtonBox(parent, name, pos, size, &clicks[name]);
    }
    Button& operator[](const std::string& name) { return *buttons.at(name).Get(); }

    // What a hit test at the point finds now ("" for nothing).
    std::string At(Vector2 at) {
        GameObject* hit = ui.events->RaycastObject(at);
        return hit ? hit->name : "";
    }
    // The button a tap at the point clicks ("" for none).
    std::string Tapped(Vector2 at) {
        const std::map<std::string, int> before = clicks;
        ui.Tap(at);
        std::string clicked;
        for (const auto& [name, count] : clicks) {
            if (count != before.at(name)) clicked += name;
        }
        return clicked;
    }
    // The draw stage's list as text: every item's object, boxes, scale, colour and canvas.
    std::vector<std::string> Listed(const UIDrawList& list) {
        std::vector<std::string> lines;
        for (const UIDrawItem& item : list.items) {
            const auto box = [](const Rect& r) {
                return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                       std::to_string(r.height);
            };
            lines.push_back(item.graphic->gameObject().name + " " + box(item.rect) + " " +
                            (item.clipped ? box(item.clip) : "-") + " " + std::to_string(item.scale) + " " +
                            std::to_string(item.color.r) + "," + std::to_string(item.color.g) + "," +
                            std::to_string(item.color.b) + "," + std::to_string(item.color.a) + " " +
                            item.canvas->gameObject().name);
        }
        return lines;
    }
    // Every button's screen box as the transforms hold them now.
    std::vector<Rect> Placed() {
        std::vector<Rect> placed;
        for (const auto& [name, button] : buttons) {
            if (button) placed.push_back(button->GetComponent<RectTransform>()->screenRect());
        }
        return placed;
    }

    UITestScene ui;
    Canvas* popup;
    Canvas* hud;
    Canvas* inner;
    RectTransform* row;
    HorizontalLayoutGroup* rowGroup;
    GridLayoutGroup* grid;
    RectMask* mask;
    std::map<std::string, Ref<Button>> buttons;
    std::map<std::string, int> clicks;
};

struct Change {
    const char* what;
    std::function<void(KeptScene&)> make;
    Vector2 at;
    const char* before;  // found at the point before the change
    const char* after;   // and after it
};

Vector3 Shifted(const Transform& t, Vector3 by) {
    return t.localPosition() + by;
}

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"anchored position",
         [](KeptScene& s) {
             s["A"].GetComponent<RectTransform>()->SetAnchoredPosition({0, 1600});
         },
         {100, 100},
         "A",
         ""},
        {"size",
         [](KeptScene& s) {
             s["A"].GetComponent<RectTransform>()->SetSizeDelta({280, 200});
         },
         {250, 100},
         "",
         "A"},
        {"local position (a tween)",
         [](KeptScene& s) {
             s["A"].transform().SetLocalPosition(Shifted(s["A"].transform(), {250, 0, 0}));
         },
         {270, 100},
         "",
         "A"},
        {"local scale",
         [](KeptScene& s) {
             s["A"].transform().SetLocalScale({1.4f, 1, 1});
         },
         {250, 100},
         "",
         "A"},
        {"turned inside a group",
         [](KeptScene& s) {
             s["R1"].transform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));  // about its corner
         },
         {100, 500},
         "R1",
         ""},
        {"scaled below a box nothing else changed in",
         [](KeptScene& s) {
             s["O"].transform().SetLocalScale({0.25f, 1, 1});
         },
         {900, 500},
         "O",
         ""},
        {"a root canvas scaled by hand (its walk sets its scale)",
         [](KeptScene& s) {
             s.hud->transform().SetLocalScale({2, 2, 1});
         },
         {250, 100},
         "",
         ""},
        {"world position",
         [](KeptScene& s) {
             s["A"].transform().SetPosition({1000, 1000, 0});
         },
         {100, 100},
         "A",
         ""},
        {"parent's rect moved",
         [](KeptScene& s) {
             s.row->SetAnchoredPosition({0, 1000});
         },
         {100, 500},
         "R1",
         ""},
        {"parent's transform moved",
         [](KeptScene& s) {
             s.row->transform().SetLocalPosition(Shifted(s.row->transform(), {0, 600, 0}));
         },
         {100, 500},
         "R1",
         ""},
        {"deactivated", [](KeptScene& s) { s["A"].gameObject().SetActive(false); }, {100, 100}, "A", ""},
        {"deactivated between parts taken over",
         [](KeptScene& s) {
             Image* plain = s.ui.ImageBox(*s.hud, "Plain", {700, 1700}, {100, 100});
             plain->transform().SetSiblingIndex(1);  // between A and B, a graphic without a claim
             s.ui.Frame();
             s.ui.Frame();
             plain->gameObject().SetActive(false);
         },
         {750, 1750},
         "",
         ""},
        {"parent deactivated",
         [](KeptScene& s) { s.row->gameObject().SetActive(false); },
         {100, 500},
         "R1",
         ""},
        {"moved under a deactivated parent, the parent shown again",
         [](KeptScene& s) {
             GameObject& clip = s.mask->gameObject();
             clip.SetActive(false);
             s.ui.Frame();
             s.ui.Frame();
             s["O"].GetComponent<RectTransform>()->SetAnchoredPosition({0, 1000});
             s.ui.Frame();
             s.ui.Frame();
             clip.SetActive(true);
         },
         {900, 1500},
         "",
         "O"},
        {"moved under a switched-off canvas, the canvas switched on, moved again",
         [](KeptScene& s) {
             RectTransform* n = s["N"].GetComponent<RectTransform>();
             s.inner->SetEnabled(false);
             s.ui.Frame();
             s.ui.Frame();
             n->SetAnchoredPosition({300, 1200});
             s.ui.Frame();
             s.ui.Frame();
             s.inner->SetEnabled(true);
             s.ui.Frame();
             s.ui.Frame();
             n->SetAnchoredPosition({600, 1200});
         },
         {700, 1300},
         "",
         "N"},
        {"graphic switched off",
         [](KeptScene& s) { s["A"].GetComponent<Image>()->SetEnabled(false); },
         {100, 100},
         "A",
         ""},
        {"a button made on top",
         [](KeptScene& s) {
             s.Add(*s.hud, "Cover", {0, 0}, {200, 200});
         },
         {100, 100},
         "A",
         "Cover"},
        {"destroyed",
         [](KeptScene& s) { s.ui.runtime.scene().DestroyImmediate(&s["A"].gameObject()); },
         {100, 100},
         "A",
         ""},
        {"a group's child destroyed",
         [](KeptScene& s) { s.ui.runtime.scene().DestroyImmediate(&s["R1"].gameObject()); },
         {100, 500},
         "R1",
         "R2"},
        {"a group's child moved out",
         [](KeptScene& s) { s["R1"].transform().SetParent(&s.hud->transform(), false); },
         {100, 500},
         "R1",
         "R2"},
        {"sibling order",
         [](KeptScene& s) { s["R2"].transform().SetAsFirstSibling(); },
         {100, 500},
         "R1",
         "R2"},
        {"reparented",
         [](KeptScene& s) { s["A"].transform().SetParent(&s.row->transform(), false); },
         {500, 500},
         "",
         "A"},
        {"canvas sorting order", [](KeptScene& s) { s.popup->sortingOrder = -1; }, {100, 1300}, "P", "N"},
        {"nested canvas sorts on its own",
         [](KeptScene& s) { s.inner->overrideSorting = true; },
         {100, 1300},
         "P",
         "N"},
        {"a part moved beside a canvas that sorts on its own",
         [](KeptScene& s) {
             s.inner->overrideSorting = true;  // its part is listed by its own walk, never inline
             s.ui.Frame();
             s.ui.Frame();
             s["B"].GetComponent<RectTransform>()->SetAnchoredPosition({300, 100});
         },
         {100, 1300},
         "P",
         "N"},
        {"canvas switched off", [](KeptScene& s) { s.popup->SetEnabled(false); }, {100, 1300}, "P", "N"},
        {"canvas reference resolution",
         [](KeptScene& s) {
             s.hud->referenceResolution = {540, 960};
         },
         {250, 100},
         "",
         "A"},
        {"canvas scale mode",
         [](KeptScene& s) { s.hud->scaleMode = Canvas::ScaleMode::ConstantPixelSize; },
         {250, 100},
         "",
         "A"},
        {"canvas match width or height",
         [](KeptScene& s) {
             s.hud->referenceResolution = {1080, 960};  // by the width: the same scale
             s.ui.Frame();
             s.ui.Frame();
             s.hud->matchWidthOrHeight = 1;  // by the height: twice
         },
         {250, 100},
         "",
         "A"},
        {"screen size",
         [](KeptScene& s) {
             s.ui.runtime.screenWidth = 2160;
             s.ui.runtime.screenHeight = 3840;
         },
         {250, 100},
         "",
         "A"},
        {"group spacing", [](KeptScene& s) { s.rowGroup->spacing = 100; }, {250, 500}, "R2", ""},
        {"group padding", [](KeptScene& s) { s.rowGroup->padding.left = 100; }, {50, 500}, "R1", ""},
        {"group spacing, its part taken over behind a group noted anew",
         [](KeptScene& s) {
             // A group switched on before the row: the row's noted settings, copied behind its
             // new ones, must still be the row's own (here the lead's are what the row's become).
             RectTransform* lead = s.ui.Box(*s.hud, "Lead", {0, 1700}, {100, 100});
             lead->transform().SetAsFirstSibling();
             auto* leadGroup = lead->gameObject().AddComponent<HorizontalLayoutGroup>();
             leadGroup->spacing = 100;
             leadGroup->SetEnabled(false);
             s.ui.Frame();
             s.ui.Frame();
             leadGroup->SetEnabled(true);
             s.ui.Frame();
             s.rowGroup->spacing = 100;
         },
         {250, 500},
         "R2",
         ""},
        {"group alignment",
         [](KeptScene& s) { s.rowGroup->childAlignment = TextAnchor::UpperRight; },
         {100, 500},
         "R1",
         ""},
        {"row reversed", [](KeptScene& s) { s.rowGroup->reverseArrangement = true; }, {100, 500}, "R1", "R2"},
        {"grid cell size",
         [](KeptScene& s) {
             s.grid->cellSize = {100, 100};
         },
         {150, 850},
         "C1",
         ""},
        {"grid constraint",
         [](KeptScene& s) {
             s.grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
             s.grid->constraintCount = 2;
         },
         {300, 850},
         "C2",
         ""},
        {"mask switched on", [](KeptScene& s) { s.mask->SetEnabled(true); }, {900, 500}, "O", ""},
        {"a masked box moved, its parts placed anew below it",
         [](KeptScene& s) {
             // O and T under it keep their rects: their boxes and clips follow the box's move.
             s.mask->SetEnabled(true);
             s.Add(s["O"], "T", {100, 0}, {100, 200});  // at 700..800, inside the clip
             s.ui.Frame();
             s.ui.Frame();
             Transform& clip = s.mask->transform();
             clip.SetLocalPosition(Shifted(clip, {100, 0, 0}));  // clip 700..900, T 800..900
         },
         {850, 500},
         "O",
         "T"},
    };
    return changes;
}

// Each change, made after frames that left the UI at rest, in a drawn run and a headless one:
// a hit test right after it, a tap in the next frames, and the places the draw stage leaves
// (without a hit test since, a headless one lists nothing) must all follow it.
TEST(KeptLayout, EveryChangeAWalkReadsIsSeen) {
    for (const Change& change : Changes()) {
        for (const bool drawn : {true, false}) {
            SCOPED_TRACE(std::string(change.what) + (drawn ? ", drawn" : ", headless"));
            {
                KeptScene s(drawn);
                s.ui.Frame();
                s.ui.Frame();
                ASSERT_EQ(s.At(change.at), change.before);
                change.make(s);
                EXPECT_EQ(s.At(change.at), change.after) << "hit test";
            }
            {
                KeptScene s(drawn);
                s.ui.Frame();
                s.ui.Frame();
                change.make(s);
                EXPECT_EQ(s.Tapped(change.at), change.after) << "tap";
            }
            // A headless draw stage lays out from the last hit test's walk when there was one.
            for (const bool hitFirst : {false, true}) {
                KeptScene s(drawn);
                s.ui.Frame();
                s.ui.Frame();
                if (hitFirst) s.At(change.at);
                change.make(s);
                s.ui.Frame();
                const std::vector<Rect> placed = s.Placed();
                const std::vector<std::string> listed = s.Listed(s.ui.events->drawList());
                Canvas::ForceUpdateCanvases(s.ui.runtime);
                EXPECT_EQ(placed, s.Placed()) << "draw stage" << (hitFirst ? " after a hit test" : "");
                if (drawn) {
                    EXPECT_EQ(listed, s.Listed(s.ui.events->BuildDrawList())) << "draw list";
                }
            }
        }
    }
}

// A nested canvas switched off inside a fitting group still has its size measured by the group,
// down through the fitting groups below it, which the walk no longer visits.
TEST(KeptLayout, AGroupMeasuredThroughASwitchedOffCanvasIsSeen) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        KeptScene s(drawn);
        s.rowGroup->fitWidth = true;
        RectTransform* holder = s.ui.Box(*s.row, "Holder", {0, 0}, {200, 200});
        auto* hidden = holder->gameObject().AddComponent<Canvas>();
        holder->gameObject().AddComponent<HorizontalLayoutGroup>()->fitWidth = true;
        RectTransform* part = s.ui.Box(*hidden, "Part", {0, 0}, {200, 200});
        auto* measured = part->gameObject().AddComponent<HorizontalLayoutGroup>();
        measured->fitWidth = true;
        RectTransform* bit = s.ui.Box(*part, "Bit", {0, 0}, {200, 200});
        hidden->SetEnabled(false);
        s.Add(*s.row, "Beside", {0, 0}, {200, 200});  // a row cell after the holder
        s["O"].gameObject().SetActive(false);         // out of the way
        s.ui.Frame();
        s.ui.Frame();
        ASSERT_EQ(s.At({700, 500}), "Beside");  // R1, R2, the holder's 200, then Beside
        measured->padding.left = 200;           // the part, so the holder, needs 400 now
        EXPECT_EQ(s.At({700, 500}), "") << "hit test";
        EXPECT_EQ(s.At({900, 500}), "Beside");
        s.ui.Frame();
        s.ui.Frame();
        bit->SetSizeDelta({300, 200});  // below the switched-off canvas: the holder needs 500
        s.ui.Frame();
        EXPECT_EQ(s.At({1050, 500}), "Beside") << "a change below the switched-off canvas";
    }
}

// A headless draw stage with nothing changed skips its walk, but not the one thing a walk does
// every time: a selectable claims its target graphic, which a plain field can change.
// The same when only the button's part is taken over from the last walk (something else moved).
TEST(KeptLayout, ASkippedWalkStillClaimsTargetGraphics) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "something else moved" : "nothing else changed");
        KeptScene s(false);
        Image* extra = s.ui.ImageBox(*s.hud, "Extra", {700, 1600}, {100, 100});
        s.ui.Frame();
        s.ui.Frame();
        s.At({100, 100});  // the list the draw stage lays out from, as after the bot's taps
        Button& a = s["A"];
        a.targetGraphic = extra;
        a.interactable = false;
        if (elsewhere) s["B"].GetComponent<RectTransform>()->SetAnchoredPosition({300, 100});
        s.ui.Frame();
        EXPECT_EQ(extra->tint(), a.colors.disabledColor);
    }
}

// A selectable later in the order takes a target graphic another one holds, at every walk
// and skipped walk alike (each claims again; the last claim is the one that shows).
TEST(KeptLayout, ALaterSelectableTakesAHeldTargetGraphic) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        KeptScene s(drawn);
        Image* shared = s["B"].GetComponent<Image>();  // B's own, B claims it first
        s.ui.Frame();
        s.ui.Frame();
        Button& later = s["R1"];
        later.targetGraphic = shared;
        later.interactable = false;
        s.ui.Frame();
        s.ui.Frame();
        EXPECT_EQ(shared->tint(), later.colors.disabledColor);
    }
}

// A drawn run's list takes the looks of a taken-over part as they are now: a colour changed
// where nothing moved, while something else did.
TEST(KeptLayout, ATakenOverPartHasTodaysColours) {
    KeptScene s(true);
    s.ui.Frame();
    s.ui.Frame();
    s["A"].GetComponent<Image>()->color = Color::red();
    s["B"].GetComponent<RectTransform>()->SetAnchoredPosition({300, 100});
    s.ui.Frame();
    EXPECT_EQ(s.Listed(s.ui.events->drawList()), s.Listed(s.ui.events->BuildDrawList()));
}

}  // namespace
}  // namespace bq
