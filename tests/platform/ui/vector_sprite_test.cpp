/*
 * Parses small sprite books from JSON text and checks two things: the colour each kind of paint
 * resolves to, and which sprites survive parsing. Problems reach the tests through an error sink
 * that gets the entry's path and a message, so a bad entry is reported while the good ones stay
 * usable.
 */
#include "platform/ui/vector_sprite.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bq {
namespace {

using json = nlohmann::json;

struct Errors {
    std::vector<std::string> lines;
    // The returned callback holds this object's address, so the object must outlive the parse that
    // uses it.
    SpriteBook::ErrorSink sink() {
        return [this](const std::string& entry, const std::string& what) {
            lines.push_back(entry + ": " + what);
        };
    }
};

TEST(VectorSpriteTest, PaintsWorkFromTheImageColour) {
    const Color c{0.5f, 0.4f, 0.2f, 0.8f};
    // Dark multiplies the channels by 0.62, and light moves them 45% of the way to white: 0.5 +
    // 0.45 * 0.5 = 0.725. Tint and shade multiply together, as in 0.4 * 0.5 * 2 = 0.4. The image's
    // alpha of 0.8 carries through, even for a fixed rgb, and a paint's own alpha multiplies it.
    struct Case {
        const char* paint;
        Color expected;
    } cases[] = {
        {R"("color")", c},
        {R"("dark")", {0.31f, 0.248f, 0.124f, 0.8f}},
        {R"("light")", {0.725f, 0.67f, 0.56f, 0.8f}},
        {R"({"rgb": [0.1, 0.1, 0.14]})", {0.1f, 0.1f, 0.14f, 0.8f}},
        {R"({"tint": [1, 0.5, 0.25], "shade": 2})", {1.0f, 0.4f, 0.1f, 0.8f}},
        {R"({"from": "light", "alpha": 0.5})", {0.725f, 0.67f, 0.56f, 0.4f}},
        {R"({"from": "color", "lighter": 0.5})", {0.75f, 0.7f, 0.6f, 0.8f}},
    };
    for (const Case& k : cases) {
        Errors errors;
        const json root = json::parse(
            std::string(R"({"sprites": {"s": [{"disc": [0.5, 0.5, 0.2], "fill": )") + k.paint + "}]}}");
        const SpriteBook book = SpriteBook::Parse(root, errors.sink());
        // Must come before the sprite is read, since a refused sprite leaves no shape to resolve.
        ASSERT_TRUE(errors.lines.empty()) << k.paint << ": " << errors.lines.front();
        const Color got = book.Find("s")->front().fill.Resolve(c);
        EXPECT_NEAR(got.r, k.expected.r, 1e-5f) << k.paint;
        EXPECT_NEAR(got.g, k.expected.g, 1e-5f) << k.paint;
        EXPECT_NEAR(got.b, k.expected.b, 1e-5f) << k.paint;
        EXPECT_NEAR(got.a, k.expected.a, 1e-5f) << k.paint;
    }
}

TEST(VectorSpriteTest, ABadShapeLeavesItsWholeSpriteOutAndNamesItsEntry) {
    // Each bad sprite breaks one rule: a disc with two numbers instead of three, an unknown paint
    // name, a size far out of range, an unknown shape kind, and a list with no shapes.
    const json root = json::parse(R"({"sprites": {
        "good": [{"box": [0.5, 0.5, 0.4, 0.4], "radius": 0.1, "fill": "color", "bottom": "dark"},
                 {"stroke": [0.1, 0.1, 0.9, 0.9], "width": 0.1, "fill": "light"},
                 {"poly": [[0, 0], [1, 0], [0.5, 1]], "fill": "color"},
                 {"text": "$", "at": [0.5, 0.5], "size": 0.3, "fill": "dark"}],
        "short": [{"disc": [0.5, 0.5], "fill": "color"}],
        "paint": [{"disc": [0.5, 0.5, 0.2], "fill": "purple"}],
        "far": [{"disc": [0.5, 0.5, 9], "fill": "color"}],
        "kind": [{"blob": [0.5], "fill": "color"}],
        "empty": []
    }})");
    Errors errors;
    const SpriteBook book = SpriteBook::Parse(root, errors.sink());
    ASSERT_NE(book.Find("good"), nullptr);
    EXPECT_EQ(book.Find("good")->size(), 4u);
    EXPECT_TRUE(book.Find("good")->front().bottom.has_value());
    EXPECT_EQ(book.size(), 1u);
    ASSERT_EQ(errors.lines.size(), 5u);
    // The JSON library keeps object keys sorted, so errors come in alphabetical order and not as
    // written above. The empty sprite has no index because there is no shape to point at.
    const std::vector<std::string> expected = {"sprites.empty", "sprites.far[0]", "sprites.kind[0]",
                                               "sprites.paint[0]", "sprites.short[0]"};
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the message's wording free.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(errors.lines[i].rfind(expected[i] + ": ", 0), 0u) << errors.lines[i];

    Errors none;
    // A document without sprites gives an empty book and one error, not a silent success.
    EXPECT_TRUE(SpriteBook::Parse(json::parse("{}"), none.sink()).empty());
    EXPECT_EQ(none.lines.size(), 1u);
}

}  // namespace
}  // namespace bq
