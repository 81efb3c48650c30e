#pragma once
// The white strip behind the banner advertisement.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class Canvas;
class RectTransform;

// The backdrop of the banner: a white strip across the bottom of the screen, as high as the
// banner is on this screen's density. Its object stays hidden until the first banner has
// loaded, so its first frame is the moment the banner appears.
class BannerCanvas : public Component {
  public:
    static constexpr float DEFAULT_DPI = 160.0f;     // the density the banner size is given at
    static constexpr float BANNER_SIZE_DPI = 60.0f;  // banner height, density-independent units

    Ref<Canvas> canvas;            // its own canvas, taken on the first frame
    Ref<RectTransform> whiteArea;  // designer: the strip behind the banner

    // The banner's height in pixels on a screen of DPI dots per inch: dpi / 160 x 60, rounded
    // to the nearest whole number, halves to the even neighbour (60 at 160 dpi, 120 at 320).
    static int BannerHeightPixels(float dpi);

    void Start() override;
};

}  // namespace bq
