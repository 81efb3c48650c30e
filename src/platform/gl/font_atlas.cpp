#include "platform/gl/font_atlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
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
constexpr uint32_t kReplacement = 0xFFFD;
}  // namespace

struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;    // base-size pixels per font unit
    float ascent = 0;   // base-size pixels above the baseline
    float descent = 0;  // below (positive)
    float lineGap = 0;
};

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
        ++i;
        return kReplacement;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            i += static_cast<std::size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

FontAtlas::FontAtlas(int atlasSize)
    : size_(std::max(atlasSize, 64)),
      pixels_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0) {}
FontAtlas::~FontAtlas() = default;

int FontAtlas::AddFace(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(kModule, "cannot open font " + file.string());
        return -1;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error(kModule, "not a TrueType font: " + file.string());
        return -1;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) * face->scale;
    face->descent = static_cast<float>(-descent) * face->scale;
    face->lineGap = static_cast<float>(gap) * face->scale;
    faces_.push_back(std::move(face));
    return static_cast<int>(faces_.size()) - 1;
}

void FontAtlas::ClearAtlas() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    ++clears_;
}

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

const FontAtlas::Glyph& FontAtlas::GlyphFor(int faceIndex, uint32_t codepoint) {
    auto key = std::make_pair(faceIndex, codepoint);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Face& face = *faces_[static_cast<std::size_t>(faceIndex)];
    int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    if (index == 0 && codepoint != '?') {
        // Not in the font: show the replacement character where the font has one.
        int replacement = stbtt_FindGlyphIndex(&face.info, static_cast<int>(kReplacement));
        index = replacement != 0 ? replacement : stbtt_FindGlyphIndex(&face.info, '?');
    }
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * face.scale;
    if (!stbtt_IsGlyphEmpty(&face.info, index)) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128, kDistanceScale,
                                               &w, &h, &xoff, &yoff);
        if (sdf && w > 0 && h > 0) {
            int x = 0, y = 0;
            if (!Pack(w, h, x, y)) {
                // Full: start over. Layout notices the version change and lays out again.
                ClearAtlas();
                Pack(w, h, x, y);
            }
            for (int row = 0; row < h; ++row) {
                std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * size_ + static_cast<std::size_t>(x)],
                            sdf + static_cast<std::ptrdiff_t>(row) * w, static_cast<std::size_t>(w));
            }
            g.empty = false;
            g.xoff = static_cast<float>(xoff);
            g.yoff = static_cast<float>(yoff);
            g.w = static_cast<float>(w);
            g.h = static_cast<float>(h);
            const float inv = 1.0f / static_cast<float>(size_);
            g.u0 = static_cast<float>(x) * inv;
            g.v0 = static_cast<float>(y) * inv;
            g.u1 = static_cast<float>(x + w) * inv;
            g.v1 = static_cast<float>(y + h) * inv;
            ++version_;
        }
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
    }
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

    for (int attempt = 0; attempt < 2; ++attempt) {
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
            if (wrap && width + a > options.maxWidth && i > lineStart && cps[i] != ' ') {
                if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                    // Break at the last space; the space itself is dropped.
                    lines.push_back({lineStart, lastSpace, widthAtSpace});
                    lineStart = lastSpace + 1;
                    width = 0;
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
                widthAtSpace = width;
            }
            width += a;
        }
        lines.push_back({lineStart, cps.size(), width});

        for (const Line& line : lines) layout.width = std::max(layout.width, line.width);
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

Vector2 FontAtlas::Measure(int face, std::string_view text, const TextLayoutOptions& options) {
    TextLayout layout = Layout(face, text, options);
    return {layout.width, layout.height};
}

}  // namespace bq
