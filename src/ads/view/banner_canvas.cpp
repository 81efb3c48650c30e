#include "ads/view/banner_canvas.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/text/float_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace bq {

namespace {

// The shortest text that reads back as the same float ("320", "326.5").
std::string GeneralNumber(float value) {
    return ShortestText(value);
}

}  // namespace

int BannerCanvas::BannerHeightPixels(float dpi) {
    const float height = dpi / DEFAULT_DPI * BANNER_SIZE_DPI;
    if (!std::isfinite(height) || height <= 0) return 0;
    if (height >= 1e9f) return 1000000000;
    // Round half to even, whatever the floating-point environment's rounding mode.
    const float floor = std::floor(height);
    const float fraction = height - floor;
    int whole = static_cast<int>(floor);
    if (fraction > 0.5f || (fraction == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

void BannerCanvas::Start() {
    canvas = Ref<Canvas>(GetComponent<Canvas>());
    const Runtime& run = runtime();
    Log::Info("ads", "dpi:" + GeneralNumber(run.dpi));
    if (!whiteArea) {
        Log::Warning("ads", "the banner backdrop has no white area to size");
        return;
    }
    // The strip is given in screen pixels; a canvas that scales its units gets them converted.
    const float scale = canvas ? canvas->screenScale() : 1.0f;
    const float unitsPerPixel = scale > 0 ? 1.0f / scale : 1.0f;
    whiteArea->SetSizeDelta(Vector2{static_cast<float>(run.screenWidth) * unitsPerPixel,
                                    static_cast<float>(BannerHeightPixels(run.dpi)) * unitsPerPixel});
}

}  // namespace bq
