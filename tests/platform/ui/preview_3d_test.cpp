#include "platform/ui/preview_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/texture2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/preview_renderer.h"
#include "ui_test_scene.h"

namespace bq {
namespace {

class CountingRenderer : public PreviewRenderer {
  public:
    std::shared_ptr<Texture2D> Render(const Preview3D& preview) override {
        ++renders;
        if (fail) return nullptr;
        auto texture = std::make_shared<Texture2D>(preview.textureSize, preview.textureSize);
        texture->name = "rendered";
        return texture;
    }
    bool HasRoomFor(const Preview3D& /*preview*/) override { return room-- > 0; }
    int renders = 0;
    bool fail = false;
    int room = 1000;  // pictures it has room for, over the frames
};

TEST(Preview3DTest, APictureIsMadeAtTheDrawStageWhenShownOrRefreshed) {
    test::UITestScene ui;
    Canvas* canvas = ui.MakeCanvas("Canvas");
    RectTransform* box = ui.Box(*canvas, "Item3D", {0, 0}, {200, 200});
    box->gameObject().SetActive(false);
    auto* preview = box->gameObject().AddComponent<Preview3D>();
    int updates = 0;
    preview->onTargetUpdated += [&] { ++updates; };

    ui.Frame();
    EXPECT_EQ(updates, 0);  // hidden
    box->gameObject().SetActive(true);
    ui.Frame();
    ASSERT_EQ(updates, 1);
    ASSERT_TRUE(preview->texture);  // the headless placeholder
    const std::shared_ptr<Texture2D> first = preview->texture;
    ui.Frame();
    EXPECT_EQ(updates, 1);

    auto renderer = std::make_shared<CountingRenderer>();
    ui.runtime.Provide<PreviewRenderer>(renderer);
    preview->textureSize = 64;
    preview->Refresh();
    ui.Frame();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(renderer->renders, 1);
    EXPECT_NE(preview->texture, first);  // a kept picture is never drawn over
    EXPECT_EQ(preview->texture->width(), 64);

    renderer->fail = true;
    preview->Refresh();
    ui.Frame();
    EXPECT_EQ(updates, 3);
    ASSERT_TRUE(preview->texture);
    EXPECT_NE(preview->texture->name, "rendered");
}

// A real renderer makes a few pictures a frame, none in the first, so a page of tiles shown at
// once fills over the next frames instead of stalling one; headless, every placeholder at once.
TEST(Preview3DTest, PicturesAreSpreadOverFramesWithARenderer) {
    for (const bool withRenderer : {false, true}) {
        SCOPED_TRACE(withRenderer ? "renderer" : "headless");
        test::UITestScene ui;
        auto renderer = std::make_shared<CountingRenderer>();
        if (withRenderer) ui.runtime.Provide<PreviewRenderer>(renderer);
        Canvas* canvas = ui.MakeCanvas("Canvas");
        std::vector<Preview3D*> tiles;
        for (int i = 0; i < 5; ++i)
            tiles.push_back(
                ui.Box(*canvas, "Tile", {0, 0}, {50, 50})->gameObject().AddComponent<Preview3D>());
        auto pictured = [&] {
            return std::count_if(tiles.begin(), tiles.end(),
                                 [](const Preview3D* p) { return p->texture != nullptr; });
        };
        const int k = EventSystem::kPicturesPerFrame;
        ui.Frame();
        EXPECT_EQ(pictured(), withRenderer ? 0 : 5) << "the first frame";
        ui.Frame();
        EXPECT_EQ(pictured(), withRenderer ? std::min(k, 5) : 5);
        for (int frame = 0; frame < 5; ++frame) ui.Frame();
        EXPECT_EQ(pictured(), 5);
        EXPECT_EQ(renderer->renders, withRenderer ? 5 : 0);
    }
}

// A renderer out of room keeps a template's picture waiting for a later frame with room,
// outside the count of pictures coming due, so a live object's comes due in the same frame as
// with room to spare and is drawn then, as it stands.
TEST(Preview3DTest, APictureWithoutRoomWaitsUnlessItShowsALiveObject) {
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room ? "room to spare" : "no room");
        test::UITestScene ui;
        auto renderer = std::make_shared<CountingRenderer>();
        ui.runtime.Provide<PreviewRenderer>(renderer);
        Canvas* canvas = ui.MakeCanvas("Canvas");
        std::vector<Preview3D*> tiles;
        for (int i = 0; i < 4; ++i)
            tiles.push_back(
                ui.Box(*canvas, "Tile", {0, 0}, {50, 50})->gameObject().AddComponent<Preview3D>());
        tiles[2]->target = &ui.Box(*canvas, "Live", {0, 0}, {10, 10})->gameObject();
        auto pictured = [&] {
            std::string s;
            for (const Preview3D* p : tiles) s += p->texture ? 'x' : '.';
            return s;
        };
        renderer->room = room ? 1000 : 0;
        ui.Frame();
        ui.Frame();
        EXPECT_EQ(pictured(), room ? "xx.." : "....");
        ui.Frame();
        EXPECT_EQ(pictured(), room ? "xxxx" : "..x.") << "the live object's turn";
        renderer->room = 1000;
        ui.Frame();
        EXPECT_EQ(pictured(), "xxxx") << "the waiting ones, all in a frame with room";
        EXPECT_EQ(renderer->renders, 4);
    }
}

}  // namespace
}  // namespace bq
