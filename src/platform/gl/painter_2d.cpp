/*
 * Shapes are queued on the CPU and drawn later in batches. Each shape call turns into vertices
 * already moved by the current transform, and Push groups their indices into commands that share a
 * texture and a clip. One shader program draws them all, with a mode number in the vertices
 * choosing between image, rounded box, text and radial fill. Begin must come first, as it empties
 * the queue and sets the pixel size; End brings the atlas texture up to date, uploads the buffers
 * and replays the commands in order, so later shapes cover earlier ones.
 */
#include "platform/gl/painter_2d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace bq {

namespace {

// Positions arrive in pixels with y down and leave in clip space with y up: on a screen 800 wide,
// x = 200 becomes -0.5. The flat outputs hold values equal at all corners of a shape, while aLocal
// is interpolated to give each fragment its place in the shape.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec2 aShape;
layout(location = 6) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vShape;
flat out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// RoundBox gives a signed distance in pixels, negative inside: for p = (12, 0), b = (10, 10), r =
// 4, q is (6, -6) and the result 6 - 4 = 2, two pixels outside. A border folds that distance about
// the ring's middle, so with border 2 a depth of 1 gives -1 (drawn) and a depth of 3 gives 1 (not
// drawn). A radial amount of 1 skips the wipe, which would otherwise leave a soft seam at the
// start angle.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vShape;
flat in vec2 vParams;
uniform sampler2D uTex;
uniform sampler2D uAtlas;
uniform float uDistancePerTexel;
out vec4 outColor;

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int mode = int(vShape.y + 0.5);
    vec4 c = vColor;
    if (mode == 2) {
        // Distance-field text: 0.5 is the glyph's outline; vParams.x moves the edge out.
        float d = texture(uAtlas, vUv).r;
        // The edge's width also follows how many atlas texels a screen pixel spans: a stem
        // about one pixel wide lying midway between a pixel pair reads the same distance in
        // both, so the field's own slope is zero there and a hard edge would drop the stem
        // (a small "l" came out as two dots).
        vec2 texels = vUv * vec2(textureSize(uAtlas, 0));
        float span = 0.5 * (length(dFdx(texels)) + length(dFdy(texels)));
        float w = max(max(fwidth(d), span * uDistancePerTexel) * 0.7, 0.0001) + vParams.y;
        float edge = 0.5 - vParams.x;
        c.a *= smoothstep(edge - w, edge + w, d);
    } else {
        c *= texture(uTex, vUv);
        float radius = min(vShape.x, min(vHalf.x, vHalf.y));
        if (mode == 1 || radius > 0.0) {
            float d = RoundBox(vLocal, vHalf, radius);
            float border = mode == 1 ? vParams.y : 0.0;  // radial fills use vParams for their wipe
            if (border > 0.0) d = abs(d + border * 0.5) - border * 0.5;
            float soft = mode == 1 ? vParams.x : 0.0;
            float aa = max(fwidth(d), 0.001);
            float coverage = soft > 0.0 ? 1.0 - smoothstep(-soft, soft, d) : clamp(0.5 - d / aa, 0.0, 1.0);
            c.a *= coverage;
        }
        if (mode == 3) {
            // Radial fill: a share of a full turn from the origin side; turns are counted
            // clockwise from the top (y points down here).
            float turn = atan(vLocal.x, -vLocal.y) / 6.28318530718;
            int code = int(vParams.y + 0.5);
            int side = code - (code / 4) * 4;
            float start = side == 0 ? 0.5 : (side == 1 ? 0.25 : (side == 2 ? 0.0 : 0.75));
            float t = code >= 4 ? fract(start - turn) : fract(turn - start);
            float aa = max(fwidth(turn), 0.0001);
            c.a *= vParams.x >= 1.0 ? 1.0 : clamp((vParams.x - t) / aa + 0.5, 0.0, 1.0);
        }
    }
    if (c.a <= 0.0) discard;
    outColor = c;
}
)";

// Clamped before scaling, so a channel above 1 saturates instead of wrapping round in the byte;
// 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Rects that don't meet give a size of 0, never a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0. End skips commands with such a clip.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Affine2D Affine2D::About(Vector2 pivot, Vector2 scale, float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    // Screen y points down, so a counter-clockwise turn on screen is a negative angle here.
    const float cs = std::cos(-rad);
    const float sn = std::sin(-rad);
    Affine2D t;
    // Scale applies first, then the turn. At 90 degrees cs is 0 and sn is -1, so a point right of
    // the pivot lands above it.
    t.a = cs * scale.x;
    t.b = sn * scale.x;
    t.c = -sn * scale.y;
    t.d = cs * scale.y;
    // The translation is whatever keeps the pivot in place: with scale 2, no turn and pivot (10,
    // 10), e is 10 - 20 = -10, so x = 10 stays at 10 and x = 15 moves to 20.
    t.e = pivot.x - (t.a * pivot.x + t.c * pivot.y);
    t.f = pivot.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

// Needs a current GL context, and the font atlas must outlive the painter, which keeps only a
// reference to it.
Painter2D::Painter2D(FontAtlas& fonts) : fonts_(fonts), program_("painter", kVertexShader, kFragmentShader) {
    vao_ = MakeGlVertexArray();
    vbo_ = MakeGlBuffer();
    ibo_ = MakeGlBuffer();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
    const GLsizei stride = sizeof(Vertex);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so vbo_ has to be bound before this runs. The indices must match the locations in
    // kVertexShader.
    auto attr = [&](GLuint index, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized, stride, reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
    attr(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
    // Normalized, so the four bytes reach the shader as 0..1.
    attr(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r));
    attr(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, lx));
    attr(4, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, hw));
    attr(5, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, radius));
    attr(6, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, p0));
    glBindVertexArray(0);

    // Untextured shapes sample this single white texel, which leaves their colour unchanged and
    // lets them share the shader path of images.
    white_ = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, white_.id());
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps; without this the texture would be incomplete
    // and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    atlas_ = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts_.atlasSize(), fonts_.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // The storage was allocated without data, so its contents are undefined until cleared. Relies
    // on atlas_ still being bound.
    ClearAtlasTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Painter2D::~Painter2D() = default;

// The size is kept at 1 or more because the vertex shader divides by it. Clips and transform are
// reset too, so nothing left pushed carries over from the frame before.
void Painter2D::Begin(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
    transform_ = {};
}

// The current transform is applied now, so a later SetTransform doesn't move the clip. Cutting it
// by the enclosing clip here means the top of the stack alone describes the whole nesting.
void Painter2D::PushClip(const Rect& r) {
    // Clips are axis-aligned in pixels: a rotated clip uses its transformed bounding box.
    Vector2 a = transform_.Apply({r.x, r.y});
    Vector2 b = transform_.Apply({r.x + r.width, r.y + r.height});
    Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (!clipStack_.empty()) box = Intersect(box, clips_[static_cast<std::size_t>(clipStack_.back())]);
    // Stays in clips_ even after PopClip, because queued commands refer to it by index until End.
    clips_.push_back(box);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void Painter2D::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

// Only the last command can be extended, since joining an earlier one would change the drawing
// order: white, white, image, white makes three commands. A new command takes its first index from
// the current end of indices_, so it must be added before the insert.
void Painter2D::Push(GLuint texture, std::initializer_list<uint32_t> indices) {
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip) {
        commands_.push_back({texture, clip, static_cast<GLsizei>(indices_.size()), 0});
    }
    indices_.insert(indices_.end(), indices);
    commands_.back().count += static_cast<GLsizei>(indices.size());
}

void Painter2D::Quad(const Rect& r, const Rect& uv, Color top, Color bottom, float radius, float mode,
                     float p0, float p1, GLuint texture, float grow) {
    // Also keeps the divisions by width and height below from dividing by zero.
    if (r.width <= 0 || r.height <= 0) return;
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const Vector2 centre{r.x + hw, r.y + hh};
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // The quad grows to leave room for soft edges, but hw and hh go to the shader ungrown, so the
    // shape itself keeps its size.
    const float gx = hw + grow;
    const float gy = hh + grow;
    // Texture coordinates stretch over the grown quad so the shape keeps its own mapping.
    const float du = uv.width / r.width * grow;
    const float dv = uv.height / r.height * grow;
    const Vector2 corners[4] = {{-gx, -gy}, {gx, -gy}, {gx, gy}, {-gx, gy}};
    const float us[4] = {uv.x - du, uv.x + uv.width + du, uv.x + uv.width + du, uv.x - du};
    const float vs[4] = {uv.y - dv, uv.y - dv, uv.y + uv.height + dv, uv.y + uv.height + dv};
    for (int i = 0; i < 4; ++i) {
        // Corners run clockwise from the top left, so the first two take the top colour and
        // interpolation makes the gradient.
        const Color& c = i < 2 ? top : bottom;
        Vector2 p = transform_.Apply(centre + corners[i]);
        vertices_.push_back({p.x, p.y, us[i], vs[i], Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), corners[i].x,
                             corners[i].y, hw, hh, radius, mode, p0, p1});
    }
    Push(texture, {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Painter2D::RoundRect(const Rect& r, float radius, Color top, Color bottom, float softness,
                          float border) {
    // Skipped only when both ends are clear; a fade from opaque to nothing still has to be drawn.
    if (top.a <= 0 && bottom.a <= 0) return;
    // The soft edge reaches zero at softness pixels outside the shape, and one more pixel leaves
    // room for antialiasing: softness 8 grows the quad by 9 on each side.
    Quad(r, {0, 0, 1, 1}, top, bottom, std::max(radius, 0.0f), 1, softness, border, white_.id(),
         softness + 1.0f);
}

void Painter2D::Image(const Rect& r, GLuint texture, const Rect& uv, Color tint, float radius) {
    if (tint.a <= 0) return;
    // Without a radius the shader does no edge test, so a grown quad would show texels beyond uv;
    // it grows only when corners are rounded.
    Quad(r, uv, tint, tint, std::max(radius, 0.0f), 0, 0, 0, texture ? texture : white_.id(),
         radius > 0 ? 1.0f : 0);
}

void Painter2D::RadialFill(const Rect& r, GLuint texture, const Rect& uv, Color tint, float amount,
                           int origin, bool clockwise, float radius) {
    if (tint.a <= 0 || amount <= 0) return;
    // Packs side and direction into one number: right, counter-clockwise is 1 + 4 = 5, which the
    // shader splits back into side 1 and reversed.
    const float code = static_cast<float>(std::clamp(origin, 0, 3) + (clockwise ? 0 : 4));
    Quad(r, uv, tint, tint, std::max(radius, 0.0f), 3, std::min(amount, 1.0f), code,
         texture ? texture : white_.id(), radius > 0 ? 1.0f : 0.0f);
}

void Painter2D::Polygon(const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const Vector2& q : points) {
        Vector2 p = transform_.Apply(q);
        vertices_.push_back({p.x, p.y, 0.5f, 0.5f, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a),
                             0, 0, 1, 1, 0, 0, 0, 0});
    }
    // A fan around the first point, so five points make three triangles; this is why the outline
    // must be convex.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) Push(white_.id(), {base, base + i, base + i + 1});
}

Vector2 Painter2D::Text(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || style.size <= 0) return {};
    TextLayoutOptions options;
    options.size = style.size;
    options.maxWidth = style.wrap ? box.width : 0;
    options.lineSpacing = style.lineSpacing;
    options.alignX = style.alignX;
    TextLayout layout = fonts_.Layout(style.face, text, options);
    // Best fit: shrink until the text fits the box, in steps of a tenth; a word broken in
    // two does not count as fitting.
    if (style.minSize > 0) {
        // From 32 with a minimum of 20 the sizes tried are 28.8, 25.9, 23.3, 21.0 and 20. The max
        // lands exactly on minSize, which ends the loop even if the text still doesn't fit.
        while (options.size > style.minSize &&
               (layout.width > box.width + 0.5f || layout.height > box.height + 0.5f || layout.splitWord)) {
            options.size = std::max(style.minSize, options.size * 0.9f);
            layout = fonts_.Layout(style.face, text, options);
        }
    }
    // A wrapped block is as wide as the box, so its offset is 0 and alignment is left to the
    // layout. Unwrapped text 80 wide, centred in a box of 200, starts 60 in.
    const float blockWidth = style.wrap ? box.width : layout.width;
    float x = box.x;
    if (style.alignX == TextAlignX::Center) x = box.x + (box.width - blockWidth) * 0.5f;
    if (style.alignX == TextAlignX::Right) x = box.x + box.width - blockWidth;
    float y = box.y;
    if (style.alignY == TextAlignY::Middle) y = box.y + (box.height - layout.height) * 0.5f;
    if (style.alignY == TextAlignY::Bottom) y = box.y + box.height - layout.height;

    // Atlas values per screen pixel of distance from the outline at this size.
    const float perPixel = FontAtlas::kBaseSize / options.size * (FontAtlas::kDistanceScale / 255.0f);
    auto emit = [&](Vector2 offset, Color color, float edgeShift, float softness) {
        for (const GlyphQuad& q : layout.quads) {
            // Mode 2 reads glyphs from uAtlas, not from the command's texture; passing the white
            // one lets text share a command with plain shapes.
            Quad({x + q.x0 + offset.x, y + q.y0 + offset.y, q.x1 - q.x0, q.y1 - q.y0},
                 {q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, color, color, 0, 2, edgeShift, softness,
                 white_.id());
        }
    };
    // The cap keeps the shader's edge at 0.05 or more. At a shift of 0.5 it would reach 0, and
    // empty parts of the glyph quads would start to fill.
    const float outline = std::min(style.outlineWidth * perPixel, 0.45f);
    if (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) {
        // Takes the outline's shift, so the shadow matches the outlined shape. Shadow, outline and
        // fill are separate passes over the whole text, so no glyph's outline covers its
        // neighbour's fill.
        emit(style.shadowOffset, style.shadowColor, outline, perPixel * 1.5f);
    }
    if (style.outlineWidth > 0) emit({}, style.outlineColor, outline, 0);
    emit({}, style.color, 0, 0);
    return {layout.width, layout.height};
}

void Painter2D::ClearAtlasTexture() {
    // In bands, so clearing the texture needs no atlas-sized buffer of zeros.
    const int size = fonts_.atlasSize();
    constexpr int kRows = 32;
    const std::vector<uint8_t> zeros(static_cast<std::size_t>(size) * kRows, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = 0; y < size; y += kRows) {
        // The last band may be shorter: a size of 100 goes up as 32, 32, 32 and 4 rows. Rows are
        // single bytes with no padding, hence the alignment of 1 above.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size, std::min(kRows, size - y), GL_RED, GL_UNSIGNED_BYTE,
                        zeros.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Painter2D::UploadAtlas() {
    if (!fonts_.hasChanges()) return;
    const AtlasChanges changes = fonts_.TakeChanges();
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    // Must come before the patches, or it would wipe the glyphs they bring.
    if (changes.cleared) ClearAtlasTexture();
    // Only the new glyphs' blocks: the rest of the texture already holds what the atlas does.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const AtlasPatch& patch : changes.patches) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.width, patch.height, GL_RED,
                        GL_UNSIGNED_BYTE, patch.pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Leaves the viewport alone, so the caller sets it to match the size given to Begin. Depth test
// and culling stay off and blending stays on afterwards.
void Painter2D::End() {
    if (commands_.empty() || !program_.valid()) return;
    UploadAtlas();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of ONE so that the target gathers coverage: 0.5 over an empty
    // pixel stores 0.5, where SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(program_.Uniform("uTex"), 0);
    glUniform1i(program_.Uniform("uAtlas"), 1);
    glUniform1f(program_.Uniform("uDistancePerTexel"), FontAtlas::kDistanceScale / 255.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_.id());
    // Back to unit 0, where the loop binds each command's texture while the atlas stays on unit 1.
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    for (const Command& cmd : commands_) {
        if (cmd.clip >= 0) {
            const Rect& c = clips_[static_cast<std::size_t>(cmd.clip)];
            if (c.width <= 0 || c.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // The scissor counts from the bottom of the framebuffer.
            glScissor(static_cast<GLint>(std::floor(c.x)),
                      static_cast<GLint>(std::floor(height_ - c.y - c.height)),
                      static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, cmd.texture);
        // The offset is in bytes: a command whose first index is 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, cmd.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.first) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Clearing keeps the vectors' capacity for the next frame; vertexCount reads 0 from here on.
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace bq
