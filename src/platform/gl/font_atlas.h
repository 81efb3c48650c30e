#pragma once
// Fonts for the renderer: TrueType faces rasterised on demand into one signed-distance
// atlas, and the text layout the UI and world labels are drawn with.
//
// Depends on stb_truetype only; the atlas hands out the pixels of each new glyph for the painter
// to copy into its texture, so loading, measuring and wrapping text are tested without a GL
// context. The atlas keeps no bitmap of its own: the texture is the only whole copy.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace bq {

// One placed glyph of laid-out text: its box on screen and in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y down from the layout's top
    float u0, v0, u1, v1;  // atlas coordinates, 0..1
};

// Horizontal and vertical placement of text in its box.
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// How text is laid out: its size, the width it wraps at, the line spacing and alignment.
struct TextLayoutOptions {
    float size = 32;                       // em size in pixels
    float maxWidth = 0;                    // wrap at this width; 0 or less: no wrapping
    float lineSpacing = 1.0f;              // factor on the font's line height
    TextAlignX alignX = TextAlignX::Left;  // each line inside maxWidth (or the widest line)
};

// Text laid out in lines, positioned from (0, 0) at the top-left of its block.
struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;
    float width = 0;         // widest line
    float height = 0;        // all lines
    float lineHeight = 0;    // one line
    float ascent = 0;        // baseline below a line's top
    bool splitWord = false;  // a word longer than a line was broken inside
};

// New pixels for the atlas's texture: a WIDTH x HEIGHT block at (X, Y), rows from the top.
struct AtlasPatch {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// What the atlas's texture needs since it last took the changes: when CLEARED, every pixel
// goes back to 0 first; then each patch is copied in, in order.
struct AtlasChanges {
    bool cleared = false;
    std::vector<AtlasPatch> patches;
};

// A set of faces sharing one single-channel distance-field atlas. Glyphs are made the first
// time they are laid out, at one base size, and read at any size: the atlas stores the
// distance to the outline, so edges stay sharp when scaled and outlines and shadows cost
// nothing extra. When the atlas is full it is cleared and refilled with what is asked next.
class FontAtlas {
  public:
    static constexpr int kDefaultAtlasSize = 2048;
    static constexpr float kBaseSize = 40.0f;  // em pixels glyphs are rasterised at
    static constexpr int kPadding = 6;         // distance range around each glyph, atlas pixels
    // The atlas stores 128 on the outline and loses this much per atlas pixel outside it.
    static constexpr float kDistanceScale = 128.0f / kPadding;

    // A square atlas of ATLAS_SIZE pixels (tests use small ones to fill them).
    explicit FontAtlas(int atlasSize = kDefaultAtlasSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Adds a face from a TrueType file; returns its index, or -1 (logged) when the file is
    // missing or not a font.
    int AddFace(const std::filesystem::path& file);
    int faceCount() const { return static_cast<int>(faces_.size()); }

    // Lays out UTF-8 text with face FACE (an unknown face lays out nothing). "\n" breaks lines;
    // with a maxWidth, lines also break at spaces, and a word longer than a line is split.
    TextLayout Layout(int face, std::string_view text, const TextLayoutOptions& options);
    // The size of the laid-out text, without making its quads.
    Vector2 Measure(int face, std::string_view text, const TextLayoutOptions& options);

    // Makes the distance fields of CODEPOINTS in FACE ahead of their first use, so the frame
    // that first shows them only packs them. Placing them in the atlas still waits for that
    // first use, so the atlas fills in the same order and holds the same pixels as without.
    // Meant for a loading thread, before anything else uses the atlas.
    void Bake(int face, std::u32string_view codepoints);

    // An empty atlas of atlasSize() squared pixels, row 0 at the top, all 0 at the start.
    int atlasSize() const { return size_; }
    // The pixels added (and whether the atlas was cleared) since the last call.
    AtlasChanges TakeChanges();
    bool hasChanges() const { return cleared_ || !patches_.empty(); }
    // A counter that changes whenever glyphs were added or the atlas was cleared.
    uint64_t version() const { return version_; }
    // Glyphs in the atlas, for tests.
    std::size_t glyphCount() const { return glyphs_.size(); }

  private:
    struct Face;
    struct Glyph {
        bool empty = true;                       // space and the like: an advance, nothing to draw
        float advance = 0;                       // base-size pixels
        float xoff = 0, yoff = 0, w = 0, h = 0;  // box from the pen at the baseline, base pixels
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // A glyph's distance field as stb_truetype makes it (no pixels: nothing to draw).
    struct Field {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0, xoff = 0, yoff = 0;
    };
    static int GlyphIndex(const Face& face, uint32_t codepoint);
    static Field MakeField(const Face& face, int index);
    const Glyph& GlyphFor(int face, uint32_t codepoint);
    bool Pack(int w, int h, int& x, int& y);
    void ClearAtlas();

    std::vector<std::unique_ptr<Face>> faces_;
    std::map<std::pair<int, uint32_t>, Glyph> glyphs_;
    int size_;
    std::vector<AtlasPatch> patches_;
    bool cleared_ = false;
    uint64_t version_ = 1;
    uint64_t clears_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Decodes one UTF-8 sequence from TEXT at I, moving I past it; bad bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace bq
