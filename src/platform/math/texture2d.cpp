/*
 * Keeps a grid of colours in one row-by-row array and reads it by texel or by smooth sampling.
 * Reads clamp to the edge, while writes outside the grid or of the wrong size are logged and
 * dropped. A texture can also have a size but no pixels, so the code tests pixels_ itself rather
 * than trusting the dimensions.
 */
#include "platform/math/texture2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/log.h"

namespace bq {

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

std::shared_ptr<Texture2D> Texture2D::Drawn(int width, int height) {
    // Only the size is set and pixels_ stays empty, so GetPixel returns clear and SetPixel refuses
    // to write.
    auto picture = std::make_shared<Texture2D>();
    picture->width_ = std::max(0, width);
    picture->height_ = std::max(0, height);
    return picture;
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Old contents are discarded, not rescaled. Widening before the multiplication keeps large
    // sizes from overflowing int.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear());
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must precede the clamps: with a zero width the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty() || std::isnan(u) || std::isnan(v))
        return pixels_.empty() ? Color::clear() : GetPixel(0, 0);
    // Texel centres sit at half steps, hence the -0.5: at width 4, u = 0.125 lands exactly on
    // texel 0, and u = 0.25 gives 0.5, an even mix of texels 0 and 1.
    float px = u * static_cast<float>(width_) - 0.5f;
    float py = v * static_cast<float>(height_) - 0.5f;
    // Far-off coordinates would overflow int; anything past the edge reads the edge anyway.
    px = Mathf::Clamp(px, -1.0f, static_cast<float>(width_));
    py = Mathf::Clamp(py, -1.0f, static_cast<float>(height_));
    float fx = std::floor(px), fy = std::floor(py);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = px - fx, ty = py - fy;
    // Neighbours past the border, such as x0 = -1, are clamped by GetPixel, so the edge colour
    // blends with itself.
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) {
        Log::Warning("math", "texture '" + name + "': SetPixel(" + std::to_string(x) + ", " +
                                 std::to_string(y) + ") outside " + std::to_string(width_) + "x" +
                                 std::to_string(height_) + ", ignored");
        return;
    }
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Equal counts keep the array matched to width times height, which the index arithmetic relies
    // on.
    if (colors.size() != pixels_.size()) {
        Log::Warning("math", "texture '" + name + "': SetPixels with " + std::to_string(colors.size()) +
                                 " colours for " + std::to_string(width_) + "x" + std::to_string(height_) +
                                 ", ignored");
        return;
    }
    pixels_ = colors;
}

}  // namespace bq
