#include "platform/gl/ui_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

#include "platform/gl/painter_2d.h"
#include "platform/gl/sprite_painter.h"
#include "platform/gl/texture_cache.h"
#include "platform/math/texture2d.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace bq {

namespace {

Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// A control that does not react: greyed, so the player sees at once it cannot be pressed.
Color Greyed(Color c) {
    const float l = Luminance(c);
    return {c.r + (l - c.r) * 0.75f, c.g + (l - c.g) * 0.75f, c.b + (l - c.b) * 0.75f, c.a};
}

TextAlignX AlignX(TextAnchor a) {
    const float f = HorizontalFraction(a);
    return f < 0.25f ? TextAlignX::Left : (f > 0.75f ? TextAlignX::Right : TextAlignX::Center);
}

TextAlignY AlignY(TextAnchor a) {
    const float f = VerticalFractionFromTop(a);
    return f < 0.25f ? TextAlignY::Top : (f > 0.75f ? TextAlignY::Bottom : TextAlignY::Middle);
}

}  // namespace

UiRenderer::UiRenderer(Painter2D& painter, TextureCache& textures) : painter_(painter), textures_(textures) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Capture(Runtime& runtime) {
    shapes_ = CaptureInterface(runtime);
}

std::vector<Rect> OpaqueAreas(const UiShape& shape) {
    if (shape.kind != UiShape::Kind::Image || shape.texture || shape.color.a < 1.0f) return {};
    if (shape.type == Image::Type::Filled &&
        (shape.fillAmount < 1.0f || shape.fillMethod == Image::FillMethod::Radial360))
        return {};
    // Upright only: corners bottom-left, top-left, top-right, bottom-right.
    const std::array<Vector2, 4>& c = shape.corners;
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[1].y != c[2].y || c[0].y != c[3].y) return {};
    const Rect box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[1].y), std::abs(c[2].x - c[0].x),
                   std::abs(c[1].y - c[0].y)};
    // As DrawPicture paints it: a button's face and the frames are rounded boxes, a plain image
    // a square one; an icon of the book may leave any part open.
    const std::string_view sprite =
        shape.sprite.empty() && shape.button ? std::string_view("rounded") : std::string_view(shape.sprite);
    if (!IsFrameName(sprite) && !sprite.empty()) return {};
    const float radius = FrameRadius(sprite, box, shape.unit);
    // Two pixels for the smoothed edge; a clip cuts with a hard one.
    constexpr float kEdge = 2.0f;
    float x0 = box.x + kEdge, x1 = box.x + box.width - kEdge;
    float y0 = box.y + kEdge, y1 = box.y + box.height - kEdge;
    float cx0 = x0, cx1 = x1, cy0 = y0, cy1 = y1;
    if (shape.clipped) {
        cx0 = std::max(x0, shape.clip.x);
        cx1 = std::min(x1, shape.clip.x + shape.clip.width);
        cy0 = std::max(y0, shape.clip.y);
        cy1 = std::min(y1, shape.clip.y + shape.clip.height);
    }
    std::vector<Rect> out;
    auto add = [&](float ax0, float ay0, float ax1, float ay1) {
        ax0 = std::max(ax0, cx0);
        ax1 = std::min(ax1, cx1);
        ay0 = std::max(ay0, cy0);
        ay1 = std::min(ay1, cy1);
        if (ax1 > ax0 && ay1 > ay0) out.push_back({ax0, ay0, ax1 - ax0, ay1 - ay0});
    };
    if (radius <= 0) {
        add(x0, y0, x1, y1);
    } else {
        add(x0 + radius, y0, x1 - radius, y1);
        add(x0, y0 + radius, x1, y1 - radius);
    }
    return out;
}

std::vector<Rect> UiRenderer::OpaqueAreas() const {
    std::vector<Rect> out;
    for (const UiShape& shape : shapes_) {
        for (const Rect& r : bq::OpaqueAreas(shape)) out.push_back(r);
    }
    return out;
}

void UiRenderer::Draw(int screenHeight) {
    clock_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    for (const UiShape& shape : shapes_) DrawShape(shape, screenHeight);
    painter_.SetTransform({});
}

void UiRenderer::DrawShape(const UiShape& shape, int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    // Screen points count from the bottom; the painter's from the top.
    auto flip = [h](Vector2 p) { return Vector2{p.x, h - p.y}; };
    const Vector2 tl = flip(shape.corners[1]);
    const Vector2 tr = flip(shape.corners[2]);
    const Vector2 bl = flip(shape.corners[0]);
    const float width = Vector2::Distance(tl, tr);
    const float height = Vector2::Distance(tl, bl);
    if (width < 0.5f || height < 0.5f) return;

    painter_.SetTransform({});
    if (shape.clipped)
        painter_.PushClip(
            {shape.clip.x, h - shape.clip.y - shape.clip.height, shape.clip.width, shape.clip.height});
    // The widget's own frame: x along its top edge, y down its left edge (turns and scales).
    const Vector2 ux = (tr - tl) / width;
    const Vector2 uy = (bl - tl) / height;
    painter_.SetTransform({ux.x, ux.y, uy.x, uy.y, tl.x, tl.y});
    const Rect local{0, 0, width, height};
    if (shape.kind == UiShape::Kind::Text) {
        DrawText(shape, local);
    } else {
        DrawPicture(shape, local);
    }
    painter_.SetTransform({});
    if (shape.clipped) painter_.PopClip();
}

void UiRenderer::DrawPicture(const UiShape& shape, const Rect& local) {
    Color color = shape.color;
    if (!shape.interactable) color = Greyed(color);
    const float unit = shape.unit;

    // The picture's box: the whole rect, or the texture's shape fitted inside it.
    Rect box = local;
    if (shape.texture && shape.preserveAspect && shape.texture->width() > 0 && shape.texture->height() > 0) {
        const float aspect =
            static_cast<float>(shape.texture->width()) / static_cast<float>(shape.texture->height());
        if (local.width / local.height > aspect) {
            const float w = local.height * aspect;
            box = {local.x + (local.width - w) * 0.5f, local.y, w, local.height};
        } else {
            const float hh = local.width / aspect;
            box = {local.x, local.y + (local.height - hh) * 0.5f, local.width, hh};
        }
    }
    const GLuint texture = shape.texture ? textures_.Get(shape.texture) : 0;
    // Texture rows go up from the bottom; the painter's v goes down.
    const Rect uv{0, 1, 1, -1};
    const std::string& sprite =
        shape.sprite.empty() && !shape.texture && shape.button ? std::string("rounded") : shape.sprite;
    if (!shape.texture && !sprite.empty() && !IsSpriteName(sprite, sprites_.get()) &&
        unknownSprites_.insert(sprite).second) {
        Log::Warning("ui-render", "no sprite named \"" + sprite + "\"; drawn as rounded");
    }
    const std::string& shapeName =
        IsSpriteName(sprite, sprites_.get()) ? sprite : (sprite.empty() ? sprite : std::string("rounded"));
    const float radius = shapeName == "rounded" ? RoundedRadius(box, unit)
                         : (shapeName == "pill" || shapeName == "circle")
                             ? std::min(box.width, box.height) * 0.5f
                             : 0.0f;

    if (shape.type == Image::Type::Filled && shape.fillMethod == Image::FillMethod::Radial360) {
        // A wipe around the centre: the timer rings and radial progress.
        if (shape.fillAmount <= 0) return;
        painter_.RadialFill(box, texture, uv, color, shape.fillAmount, shape.fillOrigin, shape.fillClockwise,
                            texture ? 0.0f : radius);
        return;
    }
    bool clippedFill = false;
    if (shape.type == Image::Type::Filled) {
        const float a = std::clamp(shape.fillAmount, 0.0f, 1.0f);
        if (a <= 0) return;
        Rect part = box;
        if (shape.fillMethod == Image::FillMethod::Horizontal) {
            part.width = box.width * a;
            if (shape.fillOrigin == 1) part.x = box.x + box.width - part.width;
        } else {
            part.height = box.height * a;
            // Origin 0 is the bottom, which is the painter's larger y.
            if (shape.fillOrigin == 0) part.y = box.y + box.height - part.height;
        }
        if (a < 1) {
            painter_.PushClip(part);
            clippedFill = true;
        }
    }

    if (shape.glowing && shape.glowSize > 0) {
        // A halo that fades outward from the picture's edge.
        const float g = shape.glowSize * unit;
        const Color halo{shape.glowColor.r, shape.glowColor.g, shape.glowColor.b,
                         shape.glowColor.a * 0.8f * color.a};
        painter_.RoundRect(
            {box.x - g * 0.35f, box.y - g * 0.35f, box.width + g * 0.7f, box.height + g * 0.7f},
            radius + g * 0.35f, halo, halo, g);
    }
    if (shape.shadowed) {
        // Canvas y goes up, the painter's down.
        const Color shade{shape.shadowColor.r, shape.shadowColor.g, shape.shadowColor.b,
                          shape.shadowColor.a * color.a};
        painter_.RoundRect(
            {box.x + shape.shadowOffset.x * unit, box.y - shape.shadowOffset.y * unit, box.width, box.height},
            radius, shade);
    }
    if (texture) {
        painter_.Image(box, texture, uv, color, 0);
    } else if (shape.button) {
        // A raised button: a soft shadow, a darker lip below the face, a glossy face.
        const float lip = std::min(box.height * 0.09f, 10.0f * unit);
        painter_.RoundRect({box.x, box.y + lip * 1.4f, box.width, box.height}, radius,
                           {0, 0, 0, 0.22f * color.a}, {0, 0, 0, 0.22f * color.a}, 9.0f * unit);
        painter_.RoundRect({box.x, box.y + lip, box.width, box.height}, radius, Shade(color, 0.68f));
        painter_.RoundRect(box, radius, Lighter(color, 0.14f), Shade(color, 0.93f));
        painter_.RoundRect(
            {box.x + box.width * 0.04f, box.y + box.height * 0.07f, box.width * 0.92f, box.height * 0.4f},
            radius * 0.8f, {1, 1, 1, 0.16f * color.a}, {1, 1, 1, 0.03f * color.a});
    } else if (!shapeName.empty()) {
        // Solid cards float a little over the 3D view.
        if (shapeName == "rounded" && color.a >= 0.85f && std::min(box.width, box.height) >= 100.0f * unit) {
            painter_.RoundRect({box.x, box.y + 5.0f * unit, box.width, box.height}, radius,
                               {0, 0, 0, 0.16f * color.a}, {0, 0, 0, 0.16f * color.a}, 10.0f * unit);
        }
        DrawSprite(painter_, sprites_.get(), shapeName, box, color, unit);
    } else {
        painter_.RoundRect(box, 0, color);
    }
    if (clippedFill) painter_.PopClip();
}

void UiRenderer::DrawText(const UiShape& shape, const Rect& local) {
    TextStyle style;
    style.face = shape.bold ? 1 : 0;
    style.size = std::max(shape.fontSize * shape.unit, 1.0f);
    style.color = shape.color;
    style.alignX = AlignX(shape.alignment);
    style.alignY = AlignY(shape.alignment);
    style.wrap = true;
    // Text that would spill out of its box shrinks instead, down to about half its size.
    style.minSize = style.size * 0.5f;
    if (Luminance(shape.color) > 0.62f) {
        // Light text on a busy 3D view reads only with an edge: a soft dark outline and drop.
        style.outlineWidth = std::max(1.0f, style.size * 0.06f);
        style.outlineColor = {0.08f, 0.07f, 0.14f, 0.75f * shape.color.a};
        style.shadowOffset = {0, std::max(1.0f, style.size * 0.06f)};
        style.shadowColor = {0, 0, 0, 0.35f * shape.color.a};
    }
    const Vector2 size = painter_.Text(shape.text, local, style);
    if (shape.caret && std::fmod(clock_, 1.0) < 0.55) {
        float x = local.x + size.x;
        if (style.alignX == TextAlignX::Center) x = local.x + (local.width + size.x) * 0.5f;
        if (style.alignX == TextAlignX::Right) x = local.x + local.width;
        const float caretH = style.size * 1.1f;
        float y = local.y + (local.height - caretH) * 0.5f;
        if (style.alignY == TextAlignY::Top) y = local.y;
        if (style.alignY == TextAlignY::Bottom) y = local.y + local.height - caretH;
        painter_.RoundRect({x + 2, y, std::max(2.0f, style.size * 0.07f), caretH}, 1, shape.color);
    }
}

}  // namespace bq
