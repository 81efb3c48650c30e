#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/scene_renderer.h"
#include "platform/gl/ui_renderer.h"
#include "platform/math/texture2d.h"

namespace bq {
namespace {

// An upright image with its bottom-left corner at (X, Y).
UiShape Box(float x, float y, float w, float h, Color color = Color::white(), std::string sprite = "") {
    UiShape s;
    s.corners = {Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}};
    s.color = color;
    s.sprite = std::move(sprite);
    return s;
}

std::string Text(const std::vector<Rect>& rects) {
    std::string out;
    for (const Rect& r : rects)
        out += "[" + std::to_string(static_cast<int>(r.x)) + " " + std::to_string(static_cast<int>(r.y)) +
               " " + std::to_string(static_cast<int>(r.width)) + " " +
               std::to_string(static_cast<int>(r.height)) + "]";
    return out;
}

// What the 3D view may skip under the interface: only what is painted opaque, all of it.
TEST(OpaqueAreasTest, OnlyWhatIsPaintedOpaqueWhollyCounts) {
    struct Case {
        const char* what;
        UiShape shape;
        std::string areas;
    };
    UiShape text = Box(0, 0, 100, 100);
    text.kind = UiShape::Kind::Text;
    UiShape textured = Box(0, 0, 100, 100);
    textured.texture = std::make_shared<Texture2D>(4, 4);
    UiShape turned = Box(0, 0, 100, 100);
    turned.corners[1].x = 5;
    UiShape halfFilled = Box(0, 0, 100, 100);
    halfFilled.type = Image::Type::Filled;
    halfFilled.fillAmount = 0.5f;
    UiShape clipped = Box(0, 0, 100, 100);
    clipped.clipped = true;
    clipped.clip = {50, -10, 100, 40};
    UiShape button = Box(0, 0, 200, 100);
    button.button = true;
    const Case cases[] = {
        {"a plain opaque image, less its smoothed edge", Box(10, 20, 100, 50), "[12 22 96 46]"},
        {"see-through", Box(0, 0, 100, 100, {1, 1, 1, 0.95f}), ""},
        {"a text", text, ""},
        {"a texture", textured, ""},
        {"turned", turned, ""},
        {"half filled", halfFilled, ""},
        {"an icon of the book", Box(0, 0, 100, 100, Color::white(), "lock"), ""},
        {"a rounded box: its two bars", Box(0, 0, 200, 100, Color::white(), "rounded"),
         "[22 2 156 96][2 22 196 56]"},
        {"a button's face is a rounded box", button, "[22 2 156 96][2 22 196 56]"},
        {"a panel", Box(0, 0, 1000, 500, Color::white(), "panel"), "[42 2 916 496][2 42 996 416]"},
        {"a pill leaves one bar", Box(0, 0, 200, 100, Color::white(), "pill"), "[52 2 96 96]"},
        {"clipped: what the clip keeps", clipped, "[50 2 48 28]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(OpaqueAreas(c.shape)), c.areas);
    }
}

// A box is left out only when one covered rect holds all of it, with the margin to spare.
TEST(OpaqueAreasTest, ABoxIsHiddenOnlyWhollyUnderOneRect) {
    // Straight down the view: x and y in -1..1 fill a 100 x 100 target.
    const glm::mat4 flat(1.0f);
    const glm::vec3 lo(-0.2f, -0.2f, 0.0f), hi(0.2f, 0.2f, 0.0f);  // pixels 40..60
    struct Case {
        const char* what;
        std::vector<Rect> hidden;
        float margin;
        bool hiddenBehind;
    };
    const Case cases[] = {
        {"nothing covers", {}, 0, false},
        {"all covered", {{0, 0, 100, 100}}, 16, true},
        {"covered, but not the margin", {{30, 30, 40, 40}}, 16, false},
        {"covered with no margin asked", {{30, 30, 40, 40}}, 0, true},
        {"two rects, each part of it", {{0, 0, 50, 100}, {50, 0, 50, 100}}, 0, false},
        {"the second rect holds it", {{0, 0, 10, 10}, {35, 35, 30, 30}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoxHiddenBehind(flat, lo, hi, 100, 100, c.hidden, c.margin), c.hiddenBehind);
    }
    // A box reaching behind the camera has no rect on the screen to test.
    const glm::mat4 lens = glm::perspective(1.0f, 1.0f, 0.1f, 100.0f);
    const std::vector<Rect> all{{-1e6f, -1e6f, 2e6f, 2e6f}};
    EXPECT_TRUE(BoxHiddenBehind(lens, {-1, -1, -6}, {1, 1, -5}, 100, 100, all, 0));
    EXPECT_FALSE(BoxHiddenBehind(lens, {-1, -1, -6}, {1, 1, 1}, 100, 100, all, 0));
}

}  // namespace
}  // namespace bq
