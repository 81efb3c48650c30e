#pragma once
// Icons as data: each sprite a list of shapes in a unit square, tinted by the image's colour.
// The game's icons are designer data (assets/sprites.json); the front ends' renderer draws
// whatever book it is handed.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace bq {

// A colour worked out from the image's colour C: a base ("color" C itself, "dark" C shaded
// by 0.62, "light" C lightened by 0.45, "rgb" a fixed colour, "tint" C times a colour), then
// lightened toward white, shaded (scaled), and its alpha multiplied into C's alpha.
struct SpritePaint {
    enum class Base { Color, Dark, Light, Fixed, Tint };
    Base base = Base::Color;
    Color rgb = Color::white();  // Fixed and Tint
    float lighter = 0;
    float shade = 1;
    float alpha = 1;

    Color Resolve(Color c) const;
};

// One shape of a sprite, in the unit square (0..1, y down) centred in the image's rect.
struct SpriteShape {
    enum class Kind {
        Box,      // centre, size and corner radius; `bottom` makes it a vertical gradient
        Disc,     // centre and radius; `ring` > 0 draws only a ring that wide
        Stroke,   // a capsule from one point to another, `width` across
        Polygon,  // a fan from the first point
        Text,     // `text` centred on the point, `size` tall (bold)
    };
    Kind kind = Kind::Box;
    std::vector<Vector2> points;  // Box: centre; Disc: centre; Stroke: ends; Polygon: corners
    Vector2 size;                 // Box
    float radius = 0;             // Box corners, Disc
    float ring = 0;               // Disc
    float width = 0;              // Stroke
    float textSize = 0;           // Text
    std::string text;
    SpritePaint fill;
    std::optional<SpritePaint> bottom;  // Box
};

using VectorSprite = std::vector<SpriteShape>;

// Named sprites.
class SpriteBook {
  public:
    // Reads {"sprites": {"NAME": [shape, ...], ...}}. Every problem goes to ERROR (the entry,
    // e.g. "sprites.coin[2]", and what is wrong) and leaves that sprite out, so a bad shape
    // never draws half an icon.
    using ErrorSink = std::function<void(const std::string& entry, const std::string& what)>;
    static SpriteBook Parse(const nlohmann::json& root, const ErrorSink& error);

    const VectorSprite* Find(std::string_view name) const;
    bool empty() const { return sprites_.empty(); }
    std::size_t size() const { return sprites_.size(); }
    void Add(std::string name, VectorSprite sprite) { sprites_[std::move(name)] = std::move(sprite); }

  private:
    std::map<std::string, VectorSprite, std::less<>> sprites_;
};

}  // namespace bq
