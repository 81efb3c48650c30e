/*
 * Turns JSON descriptions of icons into lists of typed shapes and works out their colours.
 * SpriteBook::Parse gives each shape its own ShapeReader, which ReadShape drives to check and copy
 * the fields; the first problem stays in the reader until Parse reports it and drops the whole
 * sprite. Paints are stored as recipes, not final colours: Resolve turns one into a colour once
 * the image's own colour is known.
 */
#include "platform/ui/vector_sprite.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bq {

namespace {

using json = nlohmann::json;

// Scales the channels but not alpha. A paint's shade can be as high as 4, so each channel is
// capped: 0.5 at 4 gives 2 and becomes 1.
Color Shade(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}
// Moves each channel the fraction T of its way to 1: 0.2 at 0.45 becomes 0.2 + 0.8 * 0.45 = 0.56.
Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Reading one sprite: the first problem ends it with a message.
class ShapeReader {
  public:
    explicit ShapeReader(std::string entry) : entry_(std::move(entry)) {}
    const std::string& problem() const { return problem_; }
    const std::string& entry() const { return entry_; }

    // Returns false whatever happens, so a check can report and leave in one statement. A later
    // message does not replace the first.
    bool Fail(std::string what) {
        if (problem_.empty()) problem_ = std::move(what);
        return false;
    }

    // COUNT finite numbers in [-1, 2] (shapes may reach a little past the square).
    bool Numbers(const json& shape, const char* key, std::size_t count, std::vector<float>& out) {
        const auto it = shape.find(key);
        if (it == shape.end() || !it->is_array() || it->size() != count)
            return Fail(std::string("\"") + key + "\" needs " + std::to_string(count) + " numbers");
        // ReadShape passes the same vector for each point of a polygon, so the previous numbers
        // must go first.
        out.clear();
        for (const json& v : *it) {
            if (!v.is_number()) return Fail(std::string("\"") + key + "\" holds something that is no number");
            const double d = v.get<double>();
            // NaN would pass both comparisons, hence the separate finiteness test.
            if (!std::isfinite(d) || d < -1 || d > 2)
                return Fail(std::string("\"") + key + "\" reaches outside -1..2");
            out.push_back(static_cast<float>(d));
        }
        return true;
    }

    // A missing optional key succeeds and leaves OUT alone, so the defaults of SpriteShape and
    // SpritePaint stand. MIN and MAX themselves are allowed.
    bool Number(const json& shape, const char* key, float& out, bool required, float min, float max) {
        const auto it = shape.find(key);
        if (it == shape.end()) return !required || Fail(std::string("needs \"") + key + "\"");
        if (!it->is_number()) return Fail(std::string("\"") + key + "\" must be a number");
        const double d = it->get<double>();
        if (!std::isfinite(d) || d < min || d > max)
            return Fail(std::string("\"") + key + "\" must be from " + Short(min) + " to " + Short(max));
        out = static_cast<float>(d);
        return true;
    }

    // OUT should come in with its defaults: an object that names no base, such as {"alpha": 0.5},
    // keeps Base::Color and changes only what it lists.
    bool Paint(const json& value, SpritePaint& out) {
        if (value.is_string()) return Base(value.get<std::string>(), out);
        if (!value.is_object()) return Fail("a paint is a name or an object");
        int bases = 0;
        if (const auto from = value.find("from"); from != value.end()) {
            ++bases;
            if (!from->is_string() || !Base(from->get<std::string>(), out)) return false;
        }
        for (const char* key : {"rgb", "tint"}) {
            const auto it = value.find(key);
            if (it == value.end()) continue;
            ++bases;
            std::vector<float> rgb;
            if (!Numbers(value, key, 3, rgb)) return false;
            out.base = std::string_view(key) == "rgb" ? SpritePaint::Base::Fixed : SpritePaint::Base::Tint;
            // The 1 only fills the alpha slot; Resolve takes alpha from the image's colour.
            out.rgb = {rgb[0], rgb[1], rgb[2], 1};
        }
        if (bases > 1) return Fail("a paint takes one of \"from\", \"rgb\" and \"tint\"");
        // Shade goes past 1 because it can brighten as well as darken.
        return Number(value, "lighter", out.lighter, false, 0, 1) &&
               Number(value, "shade", out.shade, false, 0, 4) &&
               Number(value, "alpha", out.alpha, false, 0, 1);
    }

  private:
    // std::to_string writes six decimals, so 4 arrives as "4.000000", loses its zeros to become
    // "4." and then its point. The loop stops at the point, which protects zeros in front of it.
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    bool Base(const std::string& name, SpritePaint& out) {
        if (name == "color")
            out.base = SpritePaint::Base::Color;
        else if (name == "dark")
            out.base = SpritePaint::Base::Dark;
        else if (name == "light")
            out.base = SpritePaint::Base::Light;
        else
            return Fail("unknown paint \"" + name.substr(0, 40) + "\" (color, dark or light)");
        return true;
    }

    std::string entry_;
    std::string problem_;
};

// Fills OUT, which must be fresh, from one JSON shape. The kind is the first key found in the
// order box, disc, stroke, poly, text, and a shape holding two of them is read as the earlier one.
// The fill comes first because each kind needs it.
bool ReadShape(const json& shape, ShapeReader& r, SpriteShape& out) {
    if (!shape.is_object()) return r.Fail("a shape is an object");
    const auto fill = shape.find("fill");
    if (fill == shape.end()) return r.Fail("needs \"fill\"");
    if (!r.Paint(*fill, out.fill)) return false;
    std::vector<float> n;
    if (shape.contains("box")) {
        out.kind = SpriteShape::Kind::Box;
        if (!r.Numbers(shape, "box", 4, n)) return false;
        out.points = {{n[0], n[1]}};
        out.size = {n[2], n[3]};
        if (!r.Number(shape, "radius", out.radius, false, 0, 1)) return false;
        if (const auto bottom = shape.find("bottom"); bottom != shape.end()) {
            // Read into a local, so `bottom` is set only by a paint that passed; left empty, the
            // box has no gradient.
            SpritePaint paint;
            if (!r.Paint(*bottom, paint)) return false;
            out.bottom = paint;
        }
        return true;
    }
    if (shape.contains("disc")) {
        out.kind = SpriteShape::Kind::Disc;
        if (!r.Numbers(shape, "disc", 3, n)) return false;
        out.points = {{n[0], n[1]}};
        out.radius = n[2];
        return r.Number(shape, "ring", out.ring, false, 0, 1);
    }
    if (shape.contains("stroke")) {
        out.kind = SpriteShape::Kind::Stroke;
        if (!r.Numbers(shape, "stroke", 4, n)) return false;
        out.points = {{n[0], n[1]}, {n[2], n[3]}};
        // Unlike a disc's ring, the width is required: its default of 0 would leave a stroke with
        // no thickness.
        return r.Number(shape, "width", out.width, true, 0, 1);
    }
    if (const auto poly = shape.find("poly"); poly != shape.end()) {
        out.kind = SpriteShape::Kind::Polygon;
        // Three corners are the fewest that enclose an area. The array test comes first, as size()
        // also answers for other JSON types.
        if (!poly->is_array() || poly->size() < 3 || poly->size() > 64)
            return r.Fail("\"poly\" needs 3 to 64 points");
        for (const json& p : *poly) {
            // Numbers looks its array up by key, so the bare point is wrapped as {"p": [x, y]} to
            // get the same count and range checks.
            const json wrapper = {{"p", p}};
            if (!r.Numbers(wrapper, "p", 2, n)) return r.Fail("each point of \"poly\" is two numbers");
            out.points.push_back({n[0], n[1]});
        }
        return true;
    }
    if (const auto text = shape.find("text"); text != shape.end()) {
        out.kind = SpriteShape::Kind::Text;
        // The limit of 8 counts UTF-8 bytes, not characters: an accented letter can take two.
        if (!text->is_string() || text->get<std::string>().empty() || text->get<std::string>().size() > 8)
            return r.Fail("\"text\" is a short string");
        out.text = text->get<std::string>();
        if (!r.Numbers(shape, "at", 2, n)) return false;
        out.points = {{n[0], n[1]}};
        return r.Number(shape, "size", out.textSize, true, 0, 1);
    }
    return r.Fail("a shape is one of box, disc, stroke, poly and text");
}

}  // namespace

// Applies the base, then `lighter`, then `shade`, and the order shows in the result: a channel of
// 0.4 with both at 0.5 goes to 0.7 and then 0.35, while shading first would give 0.6.
Color SpritePaint::Resolve(Color c) const {
    Color out = c;
    switch (base) {
        case Base::Color:
            break;
        case Base::Dark:
            out = Shade(c, 0.62f);
            break;
        case Base::Light:
            out = Lighter(c, 0.45f);
            break;
        case Base::Fixed:
            // Alpha still comes from C, so a fixed colour fades together with the image.
            out = {rgb.r, rgb.g, rgb.b, c.a};
            break;
        case Base::Tint:
            out = {c.r * rgb.r, c.g * rgb.g, c.b * rgb.b, c.a};
            break;
    }
    if (lighter > 0) out = Lighter(out, lighter);
    if (shade != 1) out = Shade(out, shade);
    out.a *= alpha;
    return out;
}

// Never gives up on the whole book for one bad sprite: the others are still read. Only a missing
// or wrongly typed "sprites" returns an empty book.
SpriteBook SpriteBook::Parse(const json& root, const ErrorSink& error) {
    SpriteBook book;
    const auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        error("sprites", "needs an object of named sprites");
        return book;
    }
    for (const auto& [name, shapes] : sprites->items()) {
        const std::string entry = "sprites." + name.substr(0, 60);
        if (!shapes.is_array() || shapes.empty() || shapes.size() > 256) {
            error(entry, "must be a list of 1 to 256 shapes");
            continue;
        }
        VectorSprite sprite;
        bool ok = true;
        // Stops at the first bad shape, so a sprite reports at most one error.
        for (std::size_t i = 0; i < shapes.size() && ok; ++i) {
            // The index counts from 0: "sprites.coin[2]" is the third shape.
            ShapeReader reader(entry + "[" + std::to_string(i) + "]");
            SpriteShape shape;
            ok = ReadShape(shapes[i], reader, shape);
            if (ok) {
                sprite.push_back(std::move(shape));
            } else {
                error(reader.entry(), reader.problem());
            }
        }
        if (ok) book.Add(name, std::move(sprite));
    }
    return book;
}

// The pointer refers into the book and must not outlive it; an unknown name gives null. The map's
// std::less<> lets a string_view be looked up without building a string.
const VectorSprite* SpriteBook::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace bq
