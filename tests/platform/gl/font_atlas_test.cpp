/*
 * Follows text from UTF-8 bytes to pixels: decoding, layout into quads, glyphs placed in the atlas
 * and the patches a texture copies from it. Layout is what places glyphs, and TakeChanges hands
 * over what the texture lacks, so a Texture has to Update after a Layout before its pixels can be
 * compared with the quads. Tests that need the font skip when it is not installed.
 */
#include "platform/gl/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace bq {
namespace {

const std::filesystem::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What the painter's texture holds: the atlas's changes applied as the painter applies them.
struct Texture {
    int size = 0;
    // One byte for each pixel, row after row, with no padding.
    std::vector<uint8_t> pixels;
    int patches = 0;       // taken in the last Update
    bool cleared = false;  // the last Update started with a clear
    explicit Texture(const FontAtlas& atlas)
        : size(atlas.atlasSize()), pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}
    // A failed ASSERT here returns from Update alone, and the calling test goes on with a texture
    // that is only partly updated.
    void Update(FontAtlas& atlas) {
        AtlasChanges changes = atlas.TakeChanges();
        cleared = changes.cleared;
        // The clear has to come before the patches, or it would wipe the glyphs they bring.
        if (cleared) std::fill(pixels.begin(), pixels.end(), 0);
        patches = static_cast<int>(changes.patches.size());
        for (const AtlasPatch& p : changes.patches) {
            // The patch's rows must be packed with no gaps, because the copy below steps through
            // them by width.
            ASSERT_EQ(p.pixels.size(),
                      static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
            // Checked before copying, since a patch over the edge would write into the next row or
            // past the end of the vector.
            ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.width <= size && p.y + p.height <= size);
            // In a texture 256 wide, row 1 of a patch at (10, 3) starts at (3 + 1) * 256 + 10 =
            // 1034.
            for (int row = 0; row < p.height; ++row) {
                std::copy_n(p.pixels.begin() + static_cast<std::ptrdiff_t>(row) * p.width, p.width,
                            pixels.begin() + static_cast<std::ptrdiff_t>(p.y + row) * size + p.x);
            }
        }
    }
    uint8_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                      static_cast<std::size_t>(x)];
    }
};

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    // The text for 0xFF is written as two literals because a hex escape takes in all the hex
    // digits that follow it, and b is one.
    const Case cases[] = {
        {"A", {'A'}},
        {"\xC3\xA9", {0xE9}},                     // é
        {"\xE2\x82\xAC", {0x20AC}},               // €
        {"\xF0\x9F\x92\xAA", {0x1F4AA}},          // the flexed biceps
        {"\xC3", {0xFFFD}},                       // cut short
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},  // a broken continuation, then the rest
        {"\xFF"
         "b",
         {0xFFFD, 'b'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // NextCodepoint moves i itself. It must advance even on a bad byte, or this loop would not
        // end.
        for (std::size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.text;
    }
}

class FontAtlasTest : public ::testing::Test {
  protected:
    // A skip or failed ASSERT in SetUp keeps the test body from running, so the tests can rely on
    // a valid face.
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        face = atlas.AddFace(kFont);
        ASSERT_GE(face, 0);
    }
    FontAtlas atlas;
    int face = -1;
};

TEST_F(FontAtlasTest, MissingFontsAreRefused) {
    EXPECT_EQ(atlas.AddFace("/no/such/font.ttf"), -1);
    // This source file is not a font, so a path of the wrong kind is tried as well as a missing
    // one.
    EXPECT_EQ(atlas.AddFace(__FILE__), -1);
    // No face 7 was added; an unknown face gives an empty layout.
    EXPECT_TRUE(atlas.Layout(7, "text", {}).quads.empty());
}

TEST_F(FontAtlasTest, SizeScalesTheLayout) {
    const Vector2 small = atlas.Measure(face, "Sell 1.2K", {.size = 20});
    const Vector2 big = atlas.Measure(face, "Sell 1.2K", {.size = 40});
    // Without this floor, two empty measurements would pass the doubling checks below.
    EXPECT_GT(small.x, 40);
    EXPECT_NEAR(big.x, small.x * 2, 0.5f);
    EXPECT_NEAR(big.y, small.y * 2, 0.5f);
}

TEST_F(FontAtlasTest, WrapsAtSpacesAndSplitsWordsLongerThanALine) {
    TextLayoutOptions options{.size = 20, .maxWidth = 120};
    // The height of a word that fits on one line, used below as the height of each wrapped line.
    const float oneLine = atlas.Layout(face, "Muscle", options).height;
    TextLayout words = atlas.Layout(face, "Lift the weight to grow", options);
    EXPECT_GE(words.lineWidths.size(), 2u);
    for (float w : words.lineWidths) EXPECT_LE(w, 120.5f);
    EXPECT_NEAR(words.height, oneLine * static_cast<float>(words.lineWidths.size()), 0.01f);

    TextLayout longWord = atlas.Layout(face, "Supercalifragilisticexpialidocious", options);
    EXPECT_GE(longWord.lineWidths.size(), 2u);
    for (float w : longWord.lineWidths) EXPECT_LE(w, 120.5f);

    // The empty line between the two breaks counts as a line of width 0, so there are three.
    TextLayout breaks = atlas.Layout(face, "a\n\nb", {.size = 20});
    EXPECT_EQ(breaks.lineWidths.size(), 3u);
    EXPECT_EQ(breaks.lineWidths[1], 0.0f);
}

TEST_F(FontAtlasTest, CentredLinesShareTheirMiddle) {
    TextLayout layout =
        atlas.Layout(face, "WWWW\nii", {.size = 30, .maxWidth = 300, .alignX = TextAlignX::Center});
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    float firstMin = 1e9f, firstMax = -1e9f, secondMin = 1e9f, secondMax = -1e9f;
    for (const GlyphQuad& q : layout.quads) {
        // y grows downward from the top of the layout, so a quad that starts within the first
        // lineHeight belongs to the W line.
        const bool first = q.y0 < layout.lineHeight;
        (first ? firstMin : secondMin) = std::min(first ? firstMin : secondMin, q.x0);
        (first ? firstMax : secondMax) = std::max(first ? firstMax : secondMax, q.x1);
    }
    // Half of the 300 maxWidth is 150. The slack is there because quads are measured here, and
    // their edges need not match the line widths used for centring.
    EXPECT_NEAR((firstMin + firstMax) / 2, 150, 4);
    EXPECT_NEAR((secondMin + secondMax) / 2, 150, 4);
}

TEST_F(FontAtlasTest, GlyphsAreMadeOnce) {
    atlas.Layout(face, "0123456789", {.size = 30});
    const std::size_t glyphs = atlas.glyphCount();
    const uint64_t version = atlas.version();
    // The same ten digits in another order and at twice the size: glyphs are shared by all sizes,
    // so neither the count nor the version moves.
    atlas.Layout(face, "9876543210", {.size = 60});
    EXPECT_EQ(atlas.glyphCount(), glyphs);
    EXPECT_EQ(atlas.version(), version);
}

TEST(FontAtlasFullTest, TheTextLaidOutLastKeepsItsGlyphsWhenTheAtlasStartsOver) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // An atlas for a few dozen glyphs: the alphabet twice over fills it, it starts over, and the
    // text laid out last still points at its own glyphs' pixels.
    FontAtlas atlas(256);
    const int face = atlas.AddFace(kFont);
    ASSERT_GE(face, 0);
    const uint64_t before = atlas.version();
    atlas.Layout(face, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", {.size = 20});
    // The 52 letters are all different, so a count below 52 shows that some were dropped on the
    // way.
    EXPECT_LT(atlas.glyphCount(), 52u);
    EXPECT_GT(atlas.version(), before);
    // A texture that took nothing yet (all 255 here, to tell what the clear left): the changes
    // start with the clear, and each digit reads its own pixels.
    Texture texture(atlas);
    std::fill(texture.pixels.begin(), texture.pixels.end(), 255);
    TextLayout digits = atlas.Layout(face, "0123456789", {.size = 30});
    texture.Update(atlas);
    EXPECT_TRUE(texture.cleared);
    ASSERT_EQ(digits.quads.size(), 10u);
    const int size = atlas.atlasSize();
    for (const GlyphQuad& q : digits.quads) {
        int inked = 0, blank = 0;
        // Quad coordinates are fractions of the atlas: 0.25 in one 256 wide is pixel 64.
        for (int y = static_cast<int>(q.v0 * size); y < static_cast<int>(q.v1 * size); ++y) {
            for (int x = static_cast<int>(q.u0 * size); x < static_cast<int>(q.u1 * size); ++x) {
                if (texture.At(x, y) > 128) ++inked;
                if (texture.At(x, y) == 0) ++blank;
            }
        }
        EXPECT_GT(inked, 10);
        EXPECT_GT(blank, 10);  // the field's far edge, not the old 255s
    }
}

TEST_F(FontAtlasTest, TheTextureTakesOnlyTheGlyphsItDoesNotHaveYet) {
    Texture texture(atlas);
    atlas.Layout(face, "ab", {.size = 30});
    texture.Update(atlas);
    EXPECT_EQ(texture.patches, 2);
    atlas.Layout(face, "ba ab", {.size = 50});  // the space has nothing to draw
    // The letters a and b are already held, and the new size needs no new pixels, so nothing waits
    // to be taken.
    EXPECT_FALSE(atlas.hasChanges());
    TextLayout abc = atlas.Layout(face, "abc", {.size = 30});
    texture.Update(atlas);
    // Only c is new.
    EXPECT_EQ(texture.patches, 1);
    // Each quad reads inked pixels of its own glyph from the texture.
    const int size = atlas.atlasSize();
    for (const GlyphQuad& q : abc.quads) {
        int inked = 0;
        for (int y = static_cast<int>(q.v0 * size); y < static_cast<int>(q.v1 * size); ++y)
            for (int x = static_cast<int>(q.u0 * size); x < static_cast<int>(q.u1 * size); ++x)
                inked += texture.At(x, y) > 128 ? 1 : 0;
        EXPECT_GT(inked, 20);
    }
}

TEST_F(FontAtlasTest, BakedGlyphsLandWhereAndAsGlyphsMadeOnDemandDo) {
    // Baking makes the pixels early but places nothing: the atlas fills in the order texts ask,
    // so a baked atlas draws exactly what one without baking draws.
    FontAtlas baked;
    const int bakedFace = baked.AddFace(kFont);
    ASSERT_EQ(bakedFace, face);
    baked.Bake(bakedFace, U"0123456789 KMBaelS.");
    // Baked pixels wait outside the atlas until a layout asks for them, so there is nothing yet
    // for a texture to take.
    EXPECT_FALSE(baked.hasChanges());
    Texture plainTexture(atlas), bakedTexture(baked);
    // The letters u, s and c were not baked, so the second text mixes early glyphs with ones made
    // on demand. The third repeats the first.
    for (const char* text : {"Sell 1.2K", "Muscle Ã© 9.99M", "Sell 1.2K"}) {
        const TextLayout plain = atlas.Layout(face, text, {.size = 24});
        const TextLayout early = baked.Layout(bakedFace, text, {.size = 24});
        ASSERT_EQ(plain.quads.size(), early.quads.size()) << text;
        // u0 and v0 compare the place in the atlas, x1 and y1 the place in the layout. They must
        // match exactly, with no tolerance.
        for (std::size_t i = 0; i < plain.quads.size(); ++i) {
            EXPECT_EQ(plain.quads[i].u0, early.quads[i].u0) << text << " " << i;
            EXPECT_EQ(plain.quads[i].v0, early.quads[i].v0) << text << " " << i;
            EXPECT_EQ(plain.quads[i].x1, early.quads[i].x1) << text << " " << i;
            EXPECT_EQ(plain.quads[i].y1, early.quads[i].y1) << text << " " << i;
        }
        plainTexture.Update(atlas);
        bakedTexture.Update(baked);
        EXPECT_EQ(plainTexture.patches, bakedTexture.patches) << text;
        // Both textures began as zeros and took their patches at the same steps, so a difference
        // in any pixel comes from the glyphs or their places.
        EXPECT_TRUE(plainTexture.pixels == bakedTexture.pixels) << text;
    }
}

}  // namespace
}  // namespace bq
