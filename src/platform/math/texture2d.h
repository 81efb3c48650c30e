#pragma once
// CPU-side textures: generated ramps and images the renderer uploads when their version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace bq {

// A width x height array of colours, row 0 at the bottom. Reads clamp to the edge; Apply()
// marks the pixels as final so a renderer holding an older version re-uploads them.
class Texture2D {
  public:
    std::string name;

    Texture2D() = default;
    // Starts fully transparent; negative sizes count as 0.
    Texture2D(int width, int height);
    // A picture of this size whose pixels only the renderer holds (drawn on the GPU, never
    // copied back): it has no pixels here, reads give clear and writes are ignored.
    static std::shared_ptr<Texture2D> Drawn(int width, int height);

    // False for a drawn picture (and an empty texture).
    bool hasPixels() const { return !pixels_.empty(); }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color>& pixels() const { return pixels_; }
    // Bumped by every Apply(); a renderer compares it with the version it uploaded.
    uint64_t version() const { return version_; }

    // Coordinates outside the texture read the nearest edge pixel; an empty texture reads clear.
    Color GetPixel(int x, int y) const;
    // Bilinear sample at u, v in 0..1 across the texture (pixel centres at (i + 0.5) / size).
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color>& GetPixels() const { return pixels_; }

    // Writes outside the texture, or into a drawn picture, are ignored with a log line.
    void SetPixel(int x, int y, Color c);
    // Replaces every pixel, rows bottom to top; a list of the wrong length is refused with a log line.
    void SetPixels(const std::vector<Color>& colors);
    // Changes the size and clears to transparent.
    void Reinitialize(int width, int height);
    void Apply() { ++version_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
    uint64_t version_ = 0;
};

}  // namespace bq
