/*
 * Draws a named picture into a rect with a tint. The frame names are tested first and become
 * rounded rectangles sized straight from the rect, so a book sprite sharing a frame's name is not
 * reached. Other names are looked up in the book, and the sprite's shapes go one by one through a
 * Pen, which maps the sprite's unit square to painter pixels. IsFrameName, FrameRadius and
 * DrawSprite each compare the frame names themselves, so a new frame has to be added to all three.
 */
#include "platform/gl/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/painter_2d.h"
#include "platform/ui/vector_sprite.h"

namespace bq {

namespace {

constexpr float kPi = 3.14159265358979f;

// Scales the colour channels, capping them at 1 so that K above 1 cannot overflow; alpha is kept.
Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
// Moves each channel the fraction T of its way to white: 0.5 with T 0.06 gives 0.53.
Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// Shapes in the sprite's own unit square (0..1, y down), mapped onto a square centred in the rect.
class Pen {
  public:
    // The scale is the rect's short side and the slack is split evenly: a 200 x 100 rect gives s_
    // = 100, ox_ = r.x + 50 and oy_ = r.y. The painter's transform is remembered here because
    // strokes replace it for a moment.
    Pen(Painter2D& p, const Rect& r) : p_(p), base_(p.transform()), s_(std::min(r.width, r.height)) {
        ox_ = r.x + (r.width - s_) * 0.5f;
        oy_ = r.y + (r.height - s_) * 0.5f;
    }
    ~Pen() { p_.SetTransform(base_); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Vector2 At(Vector2 q) const { return {ox_ + q.x * s_, oy_ + q.y * s_}; }

    // Positions and lengths alike are multiplied by s_, so radii, rings and line widths grow with
    // the icon.
    void Draw(const SpriteShape& shape, Color color) {
        const Color fill = shape.fill.Resolve(color);
        switch (shape.kind) {
            case SpriteShape::Kind::Box: {
                // A box is given by its centre: centre (0.5, 0.5) and size (0.5, 0.25) at s_ = 100
                // start at (ox_ + 25, oy_ + 37.5). Without a bottom colour the fill serves for
                // both ends.
                const Vector2 c = shape.points[0];
                const Vector2 size = shape.size;
                p_.RoundRect(
                    {ox_ + (c.x - size.x / 2) * s_, oy_ + (c.y - size.y / 2) * s_, size.x * s_, size.y * s_},
                    shape.radius * s_, fill, shape.bottom ? shape.bottom->Resolve(color) : fill);
                break;
            }
            case SpriteShape::Kind::Disc:
                p_.Circle(At(shape.points[0]), shape.radius * s_, fill, shape.ring * s_);
                break;
            case SpriteShape::Kind::Stroke: {
                const Vector2 a = shape.points[0];
                const Vector2 b = shape.points[1];
                // A stroke is a level bar around the midpoint, turned into place. Half the width
                // is added at each end for the round caps: length 0.6 and width 0.1 make a bar 0.7
                // long. Equal end points give length 0 and angle 0, hence a dot.
                const float len = std::hypot(b.x - a.x, b.y - a.y);
                const float deg = -std::atan2(b.y - a.y, b.x - a.x) * 180.0f / kPi;
                const Vector2 mid = At({(a.x + b.x) / 2, (a.y + b.y) / 2});
                const float w = shape.width;
                // The turn is combined with base_, not set alone, so that a widget's own rotation
                // and position still apply. It must be undone before the next shape.
                p_.SetTransform(base_ * Affine2D::About(mid, {1, 1}, deg));
                p_.RoundRect({mid.x - (len + w) * s_ / 2, mid.y - w * s_ / 2, (len + w) * s_, w * s_},
                             w * s_ / 2, fill);
                p_.SetTransform(base_);
                break;
            }
            case SpriteShape::Kind::Polygon: {
                std::vector<Vector2> pts;
                pts.reserve(shape.points.size());
                for (const Vector2& q : shape.points) pts.push_back(At(q));
                p_.Polygon(pts, fill);
                break;
            }
            case SpriteShape::Kind::Text: {
                TextStyle style;
                style.face = 1;
                style.size = shape.textSize * s_;
                style.color = fill;
                const Vector2 c = shape.points[0];
                // The text box is as large as the whole square and shifted so that its middle lies
                // on the point; (0.5, 0.5) gives the square itself.
                p_.Text(shape.text, {ox_ + (c.x - 0.5f) * s_, oy_ + (c.y - 0.5f) * s_, s_, s_}, style);
                break;
            }
        }
    }

  private:
    Painter2D& p_;
    Affine2D base_;
    float s_;
    float ox_ = 0, oy_ = 0;
};

}  // namespace

bool IsFrameName(std::string_view name) {
    return name == "rounded" || name == "pill" || name == "circle" || name == "panel";
}

bool IsSpriteName(std::string_view name, const SpriteBook* book) {
    return IsFrameName(name) || (book && book->Find(name));
}

float RoundedRadius(const Rect& r, float unit) {
    return std::min(std::min(r.width, r.height) * 0.2f, 28.0f * unit);
}

// Also used by OpaqueAreas in the interface renderer, so the corners it leaves out match those
// drawn here. A panel with a short side of 200 at unit 1 gets 24; at 400 the cap turns 48 into 40.
float FrameRadius(std::string_view name, const Rect& r, float unit) {
    if (name == "rounded") return RoundedRadius(r, unit);
    if (name == "pill" || name == "circle") return std::min(r.width, r.height) * 0.5f;
    if (name == "panel") return std::min(std::min(r.width, r.height) * 0.12f, 40.0f * unit);
    return 0.0f;
}

bool DrawSprite(Painter2D& painter, const SpriteBook* book, std::string_view name, const Rect& r, Color color,
                float unit) {
    if (name == "rounded" || name == "pill") {
        painter.RoundRect(r, FrameRadius(name, r, unit), Lighter(color, 0.06f), Shade(color, 0.97f));
        return true;
    }
    if (name == "circle") {
        painter.RoundRect(r, FrameRadius(name, r, unit), color);
        return true;
    }
    if (name == "panel") {
        const float radius = FrameRadius(name, r, unit);
        // The shadow goes down first, 10 units lower, so the card covers all but its rim. Its
        // alpha follows the card's, so both fade together.
        painter.RoundRect({r.x, r.y + 10 * unit, r.width, r.height}, radius,
                          WithAlpha({0, 0, 0, 1}, 0.3f * color.a), WithAlpha({0, 0, 0, 1}, 0.3f * color.a),
                          18 * unit);
        painter.RoundRect(r, radius, Lighter(color, 0.08f), Shade(color, 0.94f));
        return true;
    }
    // A null book and an unknown name both end here, before anything is painted, so the caller can
    // still draw something else.
    const VectorSprite* sprite = book ? book->Find(name) : nullptr;
    if (!sprite) return false;
    Pen pen(painter, r);
    // Shapes are painted in the sprite's order, later ones over earlier ones.
    for (const SpriteShape& shape : *sprite) pen.Draw(shape, color);
    return true;
}

}  // namespace bq
