#include "platform/gl/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/painter_2d.h"

namespace bq {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// Shapes in the sprite's own unit square (0..1, y down), mapped onto the rect.
class Pen {
  public:
    Pen(Painter2D& p, const Rect& r) : p_(p), r_(r), base_(p.transform()), s_(std::min(r.width, r.height)) {
        // Icons keep their proportions: a square centred in the rect.
        ox_ = r.x + (r.width - s_) * 0.5f;
        oy_ = r.y + (r.height - s_) * 0.5f;
    }
    ~Pen() { p_.SetTransform(base_); }

    Vector2 At(float x, float y) const { return {ox_ + x * s_, oy_ + y * s_}; }
    float Len(float v) const { return v * s_; }

    void Box(float cx, float cy, float w, float h, float radius, Color top, Color bottom) {
        p_.RoundRect({ox_ + (cx - w / 2) * s_, oy_ + (cy - h / 2) * s_, w * s_, h * s_}, radius * s_, top,
                     bottom);
    }
    void Box(float cx, float cy, float w, float h, float radius, Color c) { Box(cx, cy, w, h, radius, c, c); }
    void Disc(float cx, float cy, float radius, Color c, float ring = 0) {
        p_.Circle(At(cx, cy), radius * s_, c, ring * s_);
    }
    // A capsule from a to b of the given width.
    void Stroke(float ax, float ay, float bx, float by, float width, Color c) {
        const float dx = bx - ax, dy = by - ay;
        const float len = std::hypot(dx, dy);
        const float deg = -std::atan2(dy, dx) * 180.0f / kPi;
        const Vector2 mid = At((ax + bx) / 2, (ay + by) / 2);
        p_.SetTransform(base_ * Affine2D::About(mid, {1, 1}, deg));
        p_.RoundRect({mid.x - (len + width) * s_ / 2, mid.y - width * s_ / 2, (len + width) * s_, width * s_},
                     width * s_ / 2, c);
        p_.SetTransform(base_);
    }
    void Poly(std::initializer_list<Vector2> unitPoints, Color c) {
        std::vector<Vector2> pts;
        for (const Vector2& q : unitPoints) pts.push_back(At(q.x, q.y));
        p_.Polygon(pts, c);
    }
    void Text(std::string_view text, float cx, float cy, float size, Color c) {
        TextStyle style;
        style.face = 1;
        style.size = size * s_;
        style.color = c;
        p_.Text(text, {ox_ + (cx - 0.5f) * s_, oy_ + (cy - 0.5f) * s_, s_, s_}, style);
    }

  private:
    Painter2D& p_;
    Rect r_;
    Affine2D base_;
    float s_;
    float ox_ = 0, oy_ = 0;
};

}  // namespace

const std::vector<std::string_view>& SpriteNames() {
    static const std::vector<std::string_view> names = {
        "rounded", "pill", "circle", "panel",  "money",    "coin",   "muscle", "finger",
        "star",    "lock", "close",  "check",  "plus",     "arrow",  "play",   "gear",
        "heart",   "bolt", "clock",  "trophy", "dumbbell", "spinner"};
    return names;
}

bool IsSpriteName(std::string_view name) {
    const auto& names = SpriteNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

float RoundedRadius(const Rect& r, float unit) {
    return std::min(std::min(r.width, r.height) * 0.2f, 28.0f * unit);
}

bool DrawSprite(Painter2D& painter, std::string_view name, const Rect& r, Color color, float unit) {
    if (name == "rounded") {
        painter.RoundRect(r, RoundedRadius(r, unit), Lighter(color, 0.06f), Shade(color, 0.97f));
        return true;
    }
    if (name == "pill") {
        painter.RoundRect(r, std::min(r.width, r.height) * 0.5f, Lighter(color, 0.06f), Shade(color, 0.97f));
        return true;
    }
    if (name == "circle") {
        painter.RoundRect(r, std::min(r.width, r.height) * 0.5f, color);
        return true;
    }
    if (name == "panel") {
        const float radius = std::min(std::min(r.width, r.height) * 0.12f, 40.0f * unit);
        painter.RoundRect({r.x, r.y + 10 * unit, r.width, r.height}, radius,
                          WithAlpha({0, 0, 0, 1}, 0.3f * color.a), WithAlpha({0, 0, 0, 1}, 0.3f * color.a),
                          18 * unit);
        painter.RoundRect(r, radius, Lighter(color, 0.08f), Shade(color, 0.94f));
        return true;
    }

    Pen pen(painter, r);
    const Color dark = Shade(color, 0.62f);
    const Color light = Lighter(color, 0.45f);
    if (name == "money") {
        pen.Box(0.5f, 0.54f, 0.92f, 0.56f, 0.08f, dark);
        pen.Box(0.5f, 0.5f, 0.92f, 0.56f, 0.08f, Lighter(color, 0.1f), color);
        pen.Box(0.5f, 0.5f, 0.8f, 0.44f, 0.05f, WithAlpha(light, 0.9f), WithAlpha(light, 0.9f));
        pen.Box(0.5f, 0.5f, 0.74f, 0.38f, 0.04f, color);
        pen.Disc(0.5f, 0.5f, 0.15f, dark);
        pen.Text("$", 0.5f, 0.5f, 0.24f, light);
        return true;
    }
    if (name == "coin") {
        const Color gold{1.0f * color.r, 0.8f * color.g, 0.25f * color.b, color.a};
        pen.Disc(0.5f, 0.53f, 0.44f, Shade(gold, 0.6f));
        pen.Disc(0.5f, 0.5f, 0.44f, gold);
        pen.Disc(0.5f, 0.5f, 0.34f, Shade(gold, 0.85f), 0.05f);
        pen.Text("$", 0.5f, 0.5f, 0.4f, Shade(gold, 0.6f));
        return true;
    }
    if (name == "muscle") {
        // A flexed arm: upper arm out to the elbow, forearm up, the biceps bulging between.
        pen.Stroke(0.14f, 0.78f, 0.6f, 0.76f, 0.26f, dark);
        pen.Stroke(0.62f, 0.74f, 0.7f, 0.26f, 0.22f, dark);
        pen.Disc(0.44f, 0.6f, 0.2f, dark);
        pen.Disc(0.7f, 0.2f, 0.15f, dark);
        pen.Stroke(0.14f, 0.76f, 0.6f, 0.74f, 0.2f, color);
        pen.Stroke(0.62f, 0.72f, 0.7f, 0.26f, 0.16f, color);
        pen.Disc(0.44f, 0.58f, 0.16f, color);
        pen.Disc(0.7f, 0.2f, 0.11f, color);
        pen.Disc(0.38f, 0.52f, 0.06f, WithAlpha(light, 0.8f));
        return true;
    }
    if (name == "finger") {
        // The tap hint: a pointing hand, index finger up, drawn as outline then fill.
        const Color outline{0.1f, 0.1f, 0.14f, color.a};
        auto hand = [&](float grow, Color c) {
            pen.Box(0.55f, 0.7f, 0.5f + grow, 0.42f + grow, 0.14f, c);
            pen.Stroke(0.42f, 0.52f, 0.42f, 0.12f, 0.16f + grow, c);
            pen.Stroke(0.33f, 0.68f, 0.2f, 0.52f, 0.14f + grow, c);
            pen.Disc(0.58f, 0.5f, 0.08f + grow / 2, c);
            pen.Disc(0.72f, 0.53f, 0.075f + grow / 2, c);
        };
        hand(0.07f, outline);
        hand(0.0f, color);
        pen.Box(0.42f, 0.16f, 0.08f, 0.06f, 0.03f, Shade(color, 0.85f));
        return true;
    }
    if (name == "star") {
        std::vector<Vector2> pts{pen.At(0.5f, 0.53f)};
        for (int i = 0; i <= 10; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float rr = i % 2 ? 0.2f : 0.46f;
            pts.push_back(pen.At(0.5f + std::cos(a) * rr, 0.53f + std::sin(a) * rr));
        }
        painter.Polygon(pts, color);
        return true;
    }
    if (name == "lock") {
        pen.Disc(0.5f, 0.36f, 0.2f, dark, 0.07f);
        pen.Box(0.5f, 0.64f, 0.6f, 0.44f, 0.08f, Lighter(color, 0.1f), color);
        pen.Disc(0.5f, 0.6f, 0.06f, dark);
        pen.Box(0.5f, 0.68f, 0.05f, 0.12f, 0.02f, dark);
        return true;
    }
    if (name == "close") {
        pen.Stroke(0.26f, 0.26f, 0.74f, 0.74f, 0.14f, color);
        pen.Stroke(0.74f, 0.26f, 0.26f, 0.74f, 0.14f, color);
        return true;
    }
    if (name == "check") {
        pen.Stroke(0.2f, 0.52f, 0.42f, 0.74f, 0.14f, color);
        pen.Stroke(0.42f, 0.74f, 0.82f, 0.28f, 0.14f, color);
        return true;
    }
    if (name == "plus") {
        pen.Box(0.5f, 0.5f, 0.66f, 0.16f, 0.08f, color);
        pen.Box(0.5f, 0.5f, 0.16f, 0.66f, 0.08f, color);
        return true;
    }
    if (name == "arrow") {
        pen.Box(0.4f, 0.5f, 0.44f, 0.2f, 0.05f, color);
        pen.Poly({{0.5f, 0.2f}, {0.86f, 0.5f}, {0.5f, 0.8f}}, color);
        return true;
    }
    if (name == "play") {
        pen.Box(0.5f, 0.5f, 0.9f, 0.64f, 0.14f, Lighter(color, 0.08f), color);
        pen.Poly({{0.42f, 0.34f}, {0.66f, 0.5f}, {0.42f, 0.66f}}, light);
        return true;
    }
    if (name == "gear") {
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kPi / 4;
            pen.Stroke(0.5f + std::cos(a) * 0.22f, 0.5f + std::sin(a) * 0.22f, 0.5f + std::cos(a) * 0.36f,
                       0.5f + std::sin(a) * 0.36f, 0.13f, color);
        }
        pen.Disc(0.5f, 0.5f, 0.3f, color);
        pen.Disc(0.5f, 0.5f, 0.11f, dark);
        return true;
    }
    if (name == "heart") {
        pen.Disc(0.34f, 0.38f, 0.2f, color);
        pen.Disc(0.66f, 0.38f, 0.2f, color);
        pen.Poly({{0.15f, 0.46f}, {0.85f, 0.46f}, {0.5f, 0.86f}}, color);
        pen.Disc(0.3f, 0.33f, 0.06f, WithAlpha(light, 0.8f));
        return true;
    }
    if (name == "bolt") {
        pen.Poly({{0.58f, 0.06f}, {0.24f, 0.56f}, {0.5f, 0.56f}}, color);
        pen.Poly({{0.5f, 0.44f}, {0.76f, 0.44f}, {0.42f, 0.94f}}, color);
        pen.Box(0.5f, 0.5f, 0.3f, 0.12f, 0.02f, color);
        return true;
    }
    if (name == "clock") {
        pen.Disc(0.5f, 0.5f, 0.42f, color);
        pen.Disc(0.5f, 0.5f, 0.42f, dark, 0.06f);
        pen.Stroke(0.5f, 0.5f, 0.5f, 0.26f, 0.07f, dark);
        pen.Stroke(0.5f, 0.5f, 0.68f, 0.58f, 0.07f, dark);
        return true;
    }
    if (name == "trophy") {
        pen.Disc(0.26f, 0.32f, 0.13f, color, 0.05f);
        pen.Disc(0.74f, 0.32f, 0.13f, color, 0.05f);
        pen.Box(0.5f, 0.32f, 0.46f, 0.4f, 0.2f, Lighter(color, 0.15f), color);
        pen.Box(0.5f, 0.62f, 0.1f, 0.2f, 0.02f, dark);
        pen.Box(0.5f, 0.8f, 0.44f, 0.12f, 0.04f, color);
        return true;
    }
    if (name == "spinner") {
        // Dots round a ring, fading behind the lead one: it reads as turning when rotated.
        for (int i = 0; i < 10; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
            const float k = static_cast<float>(i + 1) / 10.0f;
            pen.Disc(0.5f + std::cos(a) * 0.36f, 0.5f + std::sin(a) * 0.36f, 0.05f + 0.05f * k,
                     WithAlpha(color, k));
        }
        return true;
    }
    if (name == "dumbbell") {
        pen.Box(0.5f, 0.5f, 0.62f, 0.08f, 0.03f, Lighter(color, 0.5f));
        for (float side : {-1.0f, 1.0f}) {
            pen.Box(0.5f + side * 0.25f, 0.5f, 0.1f, 0.5f, 0.04f, color);
            pen.Box(0.5f + side * 0.36f, 0.5f, 0.08f, 0.34f, 0.03f, dark);
        }
        return true;
    }
    return false;
}

}  // namespace bq
