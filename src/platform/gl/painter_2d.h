#pragma once
// Batched 2D drawing for the HUD, the windows and the overlays: rounded panels with soft
// shadows, gradients and borders, images, and distance-field text with outlines.

#include "platform/gl/gl_api.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_resources.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace bq {

// A 2D affine map, p' = (a*x + c*y + e, b*x + d*y + f): the scale and rotation of a widget.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // Scale and rotation (degrees, counter-clockwise on screen) about PIVOT.
    static Affine2D About(Vector2 pivot, Vector2 scale, float degrees);
};

// How a text run is drawn.
struct TextStyle {
    int face = 0;  // index into the painter's fonts
    float size = 32;
    Color color = Color::white();
    TextAlignX alignX = TextAlignX::Center;
    TextAlignY alignY = TextAlignY::Middle;
    bool wrap = false;
    float lineSpacing = 1.0f;
    float outlineWidth = 0;  // pixels
    Color outlineColor = Color::black();
    Vector2 shadowOffset;  // pixels, y down; zero: no shadow
    Color shadowColor{0, 0, 0, 0.35f};
    // Shrink to fit the box (the best-fit text of phone UIs) down to this size; 0 = never.
    float minSize = 0;
};

// Draws into whatever framebuffer is bound, in pixels with the origin at the top-left and y
// down. Begin, then any number of shapes (queued in order), then End, which draws them in as
// few calls as the texture and clip changes allow. Needs a current GL 3.3 context.
class Painter2D {
  public:
    explicit Painter2D(FontAtlas& fonts);
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool valid() const { return program_.valid(); }
    FontAtlas& fonts() { return fonts_; }

    void Begin(int width, int height);
    void End();

    // A rounded rectangle filled with a vertical gradient (top to bottom). softness blurs the
    // edge outward by that many pixels (shadows); border > 0 draws only a ring of that width.
    void RoundRect(const Rect& r, float radius, Color top, Color bottom, float softness = 0,
                   float border = 0);
    void RoundRect(const Rect& r, float radius, Color color) { RoundRect(r, radius, color, color); }
    void Circle(Vector2 centre, float radius, Color color, float border = 0) {
        RoundRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, color, color, 0,
                  border);
    }
    // A texture over R (uv: the part of the texture, v down), tinted, with rounded corners.
    void Image(const Rect& r, GLuint texture, const Rect& uv, Color tint, float radius = 0);
    // The radial fill of a timer image: AMOUNT of a full turn of R shown, starting at ORIGIN
    // (0 bottom, 1 right, 2 top, 3 left) and going clockwise or not; texture may be 0 for a
    // plain colour, and a radius rounds the rect's corners as RoundRect does.
    void RadialFill(const Rect& r, GLuint texture, const Rect& uv, Color tint, float amount, int origin = 2,
                    bool clockwise = true, float radius = 0);
    // A convex polygon in one colour (arrows, the finger's nail); points in order.
    void Polygon(const std::vector<Vector2>& points, Color color);
    // Text laid out in BOX by STYLE; returns the size it took.
    Vector2 Text(std::string_view text, const Rect& box, const TextStyle& style);

    // Clip rectangles nest: each one is cut by the one around it.
    void PushClip(const Rect& r);
    void PopClip();
    // The transform applied to everything queued until it changes again.
    void SetTransform(const Affine2D& t) { transform_ = t; }
    const Affine2D& transform() const { return transform_; }

    // Queued vertices, for statistics.
    std::size_t vertexCount() const { return vertices_.size(); }

  private:
    struct Vertex {
        float x, y;
        float u, v;
        uint8_t r, g, b, a;
        float lx, ly;        // pixels from the shape's centre, before the transform
        float hw, hh;        // half size
        float radius, mode;  // corner radius; 0 image/solid, 1 rounded rect, 2 text, 3 radial
        float p0, p1;        // per mode: softness and border; text threshold and softness; fill
    };
    struct Command {
        GLuint texture;
        int clip;  // index into clips_, -1 for none
        GLsizei first, count;
    };
    void Quad(const Rect& r, const Rect& uv, Color top, Color bottom, float radius, float mode, float p0,
              float p1, GLuint texture, float grow = 0);
    void Push(GLuint texture, std::initializer_list<uint32_t> indices);
    void UploadAtlas();
    // Every pixel of the atlas texture back to 0 (the texture bound).
    void ClearAtlasTexture();

    FontAtlas& fonts_;
    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_;
    GlBuffer ibo_;
    GlTexture white_;
    GlTexture atlas_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    std::vector<Rect> clips_;     // every clip used this frame, in pixels
    std::vector<int> clipStack_;  // indices into clips_
    Affine2D transform_;
    int width_ = 0, height_ = 0;
};

}  // namespace bq
