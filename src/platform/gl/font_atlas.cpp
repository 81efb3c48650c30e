/*
 * Turns TrueType outlines into distance fields, packs them into one square atlas and lays out text
 * as quads that point into it. Layout decodes the text and asks GlyphFor for each codepoint;
 * GlyphFor uses a field left by Bake or makes one, packs it and queues its pixels until
 * TakeChanges hands them over. When nothing more fits, the atlas forgets all its glyphs, and
 * Layout sees this in clears_ and runs again. Quads kept from before a clear hold stale atlas
 * coordinates.
 */
#include "platform/gl/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/runtime/log.h"

namespace bq {

namespace {
constexpr std::string_view kModule = "font";
// Stands for malformed UTF-8 and is also the first substitute for a codepoint the font lacks.
constexpr uint32_t kReplacement = 0xFFFD;
}  // namespace

// stb_truetype's info keeps pointers into data, so data must stay unchanged for as long as the
// face is used.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    std::unordered_map<int, Field> baked;  // by glyph index, until the glyph is packed
    stbtt_fontinfo info{};
    float scale = 1;    // base-size pixels per font unit
    float ascent = 0;   // base-size pixels above the baseline
    float descent = 0;  // below (positive)
    float lineGap = 0;
};

// Needs i < text.size(). It moves i by at least one byte whatever the input, so a decoding loop
// ends. Example: C3 A9 gives extra 1 and cp 3, then (3 << 6) | 0x29 = 0xE9.
uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or an impossible lead byte costs one byte and gives one
        // replacement.
        ++i;
        return kReplacement;
    }
    // The sequence's last byte would be at i + extra. If that lies past the end, the whole tail
    // becomes a single replacement.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte without consuming it, so it is decoded afresh: C3 41
            // reads as U+FFFD and then 'A'.
            i += static_cast<std::size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

FontAtlas::FontAtlas(int atlasSize) : size_(std::max(atlasSize, 64)) {}
// Defined here because destroying the unique_ptrs needs the complete Face type.
FontAtlas::~FontAtlas() = default;

int FontAtlas::AddFace(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(kModule, "cannot open font " + file.string());
        return -1;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file is turned away here, before stb_truetype reads any header bytes.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error(kModule, "not a TrueType font: " + file.string());
        return -1;
    }
    // Scales by the em, matching TextLayoutOptions::size: a font of 1000 units per em gets 40 /
    // 1000 = 0.04.
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) * face->scale;
    // The font gives descent as negative below the baseline; the sign is flipped so that Layout
    // can add it to the line height.
    face->descent = static_cast<float>(-descent) * face->scale;
    face->lineGap = static_cast<float>(gap) * face->scale;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

// Destroys every Glyph, so references returned by GlyphFor earlier must not be used after this.
void FontAtlas::ClearAtlas() {
    // The patches not yet taken lie under the clear.
    patches_.clear();
    cleared_ = true;
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    ++clears_;
}

// Fills shelves from left to right, each as tall as its tallest glyph, with a free pixel after
// each glyph to the right and below. In a 64-pixel atlas, 30x20 blocks go to (0, 0), (31, 0) and
// then (0, 21), as 62 + 31 exceeds 64. On false, x and y are left unset.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
    constexpr int kGap = 1;
    if (w + kGap > size_ || h + kGap > size_) return false;
    if (shelfX_ + w + kGap > size_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kGap > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Index 0 means the font lacks the codepoint. The result can still be 0, the font's own
// missing-glyph shape, when it has neither substitute.
int FontAtlas::GlyphIndex(const Face& face, uint32_t codepoint) {
    int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != '?') {
        // Not in the font: show the replacement character where the font has one.
        int replacement = stbtt_FindGlyphIndex(&face.info, static_cast<int>(kReplacement));
        index = replacement != 0 ? replacement : stbtt_FindGlyphIndex(&face.info, '?');
    }
    return index;
}

// Only reads the face's info and scale, which lets Bake call it from several threads at once. The
// offsets and size it returns include the padding.
FontAtlas::Field FontAtlas::MakeField(const Face& face, int index) {
    Field field;
    if (stbtt_IsGlyphEmpty(&face.info, index)) return field;
    unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128, kDistanceScale,
                                           &field.w, &field.h, &field.xoff, &field.yoff);
    if (sdf && field.w > 0 && field.h > 0) {
        field.pixels.assign(sdf, sdf + static_cast<std::ptrdiff_t>(field.w) * field.h);
    } else {
        // Zero sizes mark the field as blank for GlyphFor, which then skips packing.
        field.w = field.h = 0;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return field;
}

void FontAtlas::Bake(int faceIndex, std::u32string_view codepoints) {
    if (faceIndex < 0 || faceIndex >= faceCount()) return;
    Face& face = *faces_[static_cast<std::size_t>(faceIndex)];
    std::vector<int> indices;
    for (const char32_t codepoint : codepoints) {
        const int index = GlyphIndex(face, static_cast<uint32_t>(codepoint));
        // Different codepoints can share a glyph, as all those missing from the font do, so
        // duplicates are dropped before the work is split.
        if (!face.baked.contains(index) && std::find(indices.begin(), indices.end(), index) == indices.end())
            indices.push_back(index);
    }
    // A glyph's field takes most of a millisecond: a few threads share them. Each only reads the
    // face; the fields join the face's store here, on the calling thread.
    constexpr std::size_t kThreads = 4;
    // Rounded up so that at most four parts result: 10 glyphs give a share of 3 and parts of 3, 3,
    // 3 and 1. With no glyphs the share is 0, but the loop below does not run.
    const std::size_t share = (indices.size() + kThreads - 1) / kThreads;
    std::vector<std::future<std::vector<Field>>> parts;
    for (std::size_t begin = 0; begin < indices.size(); begin += share) {
        const std::size_t end = std::min(begin + share, indices.size());
        parts.push_back(std::async(std::launch::async, [&face, &indices, begin, end] {
            std::vector<Field> fields;
            for (std::size_t i = begin; i < end; ++i) fields.push_back(MakeField(face, indices[i]));
            return fields;
        }));
    }
    std::size_t next = 0;
    for (auto& part : parts) {
        // Parts are collected in the order they were started, so next stays in step with indices.
        // Storing while later parts still run is fine, since those threads never touch baked.
        for (Field& field : part.get()) face.baked.emplace(indices[next++], std::move(field));
    }
}

AtlasChanges FontAtlas::TakeChanges() {
    AtlasChanges changes{cleared_, std::move(patches_)};
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    patches_.clear();
    cleared_ = false;
    return changes;
}

// Needs a valid faceIndex. The returned reference lasts until the next clear, which any call for a
// new glyph may cause; adding to the map alone does not move it.
const FontAtlas::Glyph& FontAtlas::GlyphFor(int faceIndex, uint32_t codepoint) {
    auto key = std::make_pair(faceIndex, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Face& face = *faces_[static_cast<std::size_t>(faceIndex)];
    const int index = GlyphIndex(face, codepoint);
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * face.scale;
    Field field;
    if (auto baked = face.baked.find(index); baked != face.baked.end()) {
        // Made ahead: its pixels go to the texture now and the atlas keeps none.
        field = std::move(baked->second);
        // A baked field serves once; if a clear drops the glyph later, MakeField builds it again.
        face.baked.erase(baked);
    } else {
        field = MakeField(face, index);
    }
    int x = 0, y = 0;
    bool placed = field.w > 0 && field.h > 0 && Pack(field.w, field.h, x, y);
    if (!placed && field.w > 0 && field.h > 0) {
        // Full: start over. Layout notices the clear and lays out again. A glyph larger than
        // the whole atlas stays blank.
        ClearAtlas();
        placed = Pack(field.w, field.h, x, y);
    }
    if (placed) {
        g.empty = false;
        g.xoff = static_cast<float>(field.xoff);
        g.yoff = static_cast<float>(field.yoff);
        g.w = static_cast<float>(field.w);
        g.h = static_cast<float>(field.h);
        // Pixel positions become 0..1 coordinates: in a 2048 atlas, x = 512 with w = 32 gives u0 =
        // 0.25 and u1 = 0.265625.
        const float inv = 1.0f / static_cast<float>(size_);
        g.u0 = static_cast<float>(x) * inv;
        g.v0 = static_cast<float>(y) * inv;
        g.u1 = static_cast<float>(x + field.w) * inv;
        g.v1 = static_cast<float>(y + field.h) * inv;
        patches_.push_back({x, y, field.w, field.h, std::move(field.pixels)});
        ++version_;
    }
    // Stored after any clear above, so the new entry survives it. Blank glyphs are stored too and
    // are not built again.
    return glyphs_.emplace(key, g).first->second;
}

TextLayout FontAtlas::Layout(int faceIndex, std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout;
    if (faceIndex < 0 || faceIndex >= faceCount() || options.size <= 0) return layout;
    Face& face = *faces_[static_cast<std::size_t>(faceIndex)];
    const float k = options.size / kBaseSize;
    layout.ascent = face.ascent * k;
    layout.lineHeight = (face.ascent + face.descent + face.lineGap) * k * options.lineSpacing;
    const bool wrap = options.maxWidth > 0;

    // Decode once; a codepoint's advance and kerning come from the font at base size.
    std::vector<uint32_t> cps;
    for (std::size_t i = 0; i < text.size();) cps.push_back(NextCodepoint(text, i));

    // Two attempts at most: text whose glyphs cannot all fit in an empty atlas would clear it on
    // every pass and never finish.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // clears_ rather than version_, because version_ also rises when a glyph is merely added,
        // which leaves earlier quads valid.
        const uint64_t clearsBefore = clears_;
        layout.quads.clear();
        layout.lineWidths.clear();
        layout.splitWord = false;
        layout.width = 0;

        // Lines as ranges of codepoints, with their widths; wrapping keeps whole words.
        struct Line {
            std::size_t begin, end;
            float width;
        };
        std::vector<Line> lines;
        // Wrapping and drawing share this, so the pen ends where the measured width says. It goes
        // through GlyphFor, so even measuring a line packs its glyphs and can clear the atlas.
        auto advanceOf = [&](std::size_t i) {
            float a = GlyphFor(faceIndex, cps[i]).advance * k;
            if (i + 1 < cps.size()) {
                a += static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(cps[i]),
                                                                      static_cast<int>(cps[i + 1]))) *
                     face.scale * k;
            }
            return a;
        };
        std::size_t lineStart = 0;
        float width = 0;
        std::size_t lastSpace = std::string_view::npos;
        float widthAtSpace = 0;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == '\n') {
                lines.push_back({lineStart, i, width});
                lineStart = i + 1;
                width = 0;
                lastSpace = std::string_view::npos;
                continue;
            }
            const float a = advanceOf(i);
            // Requiring i > lineStart gives each wrapped line at least one codepoint, even if that
            // alone is wider than maxWidth. A space never forces a break; it may hang over the
            // edge.
            if (wrap && width + a > options.maxWidth && i > lineStart && cps[i] != ' ') {
                if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                    // Break at the last space; the space itself is dropped.
                    lines.push_back({lineStart, lastSpace, widthAtSpace});
                    lineStart = lastSpace + 1;
                    width = 0;
                    // The codepoints after the space move to the new line, so their width is
                    // summed again. With advances of 10 and maxWidth 50, "aaa bbb" overflows at
                    // the second b: the first line keeps width 30 and the new one starts with 10
                    // for the first b.
                    for (std::size_t j = lineStart; j < i; ++j) width += advanceOf(j);
                } else {
                    lines.push_back({lineStart, i, width});
                    lineStart = i;
                    width = 0;
                    layout.splitWord = true;
                }
                lastSpace = std::string_view::npos;
            }
            if (cps[i] == ' ') {
                lastSpace = i;
                // Taken before the space's advance is added, so a line broken here does not count
                // that space.
                widthAtSpace = width;
            }
            width += a;
        }
        // Added even when empty, so empty text still has one line and a final "\n" opens another.
        lines.push_back({lineStart, cps.size(), width});

        for (const Line& line : lines) layout.width = std::max(layout.width, line.width);
        // Without wrapping, lines align within the widest one: centred beside a line of 100, a
        // line of 60 starts at 20.
        const float box = wrap ? options.maxWidth : layout.width;
        float top = 0;
        for (const Line& line : lines) {
            float pen = 0;
            if (options.alignX == TextAlignX::Center) pen = (box - line.width) * 0.5f;
            if (options.alignX == TextAlignX::Right) pen = box - line.width;
            const float baseline = top + layout.ascent;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Glyph& g = GlyphFor(faceIndex, cps[i]);
                if (!g.empty) {
                    // The quad copies what it needs from g at once, as a later GlyphFor may clear
                    // the map that holds it.
                    layout.quads.push_back({pen + g.xoff * k, baseline + g.yoff * k, pen + (g.xoff + g.w) * k,
                                            baseline + (g.yoff + g.h) * k, g.u0, g.v0, g.u1, g.v1});
                }
                pen += advanceOf(i);
            }
            layout.lineWidths.push_back(line.width);
            top += layout.lineHeight;
        }
        layout.height = top;
        // A glyph that did not fit cleared the atlas under the quads made before it.
        if (clears_ == clearsBefore) break;
    }
    return layout;
}

// Runs the full layout and keeps only the size, so it packs new glyphs just as drawing would.
Vector2 FontAtlas::Measure(int face, std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout = Layout(face, text, options);
    return {layout.width, layout.height};
}

}  // namespace bq
