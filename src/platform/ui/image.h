#pragma once
// A picture or a flat colour in a rect, optionally partly filled.

#include <memory>
#include <string>

#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

namespace bq {

class Texture2D;

// Shows a texture (or the named sprite of the assets when there is no texture, or a flat
// colour when there is neither) tinted by color. A Filled image shows only fillAmount of
// itself: a horizontal or vertical bar, or a radial wipe (progress bars and lift fills).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Texture2D> texture;  // drawn when set
    std::string sprite;                  // asset name, used when texture is empty
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial direction
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The part of rect a linear fill shows (the whole rect for a simple image or a radial fill,
    // which the renderer cuts itself).
    Rect FilledRect(const Rect& rect) const;

  private:
    float fillAmount_ = 1;
};

}  // namespace bq
