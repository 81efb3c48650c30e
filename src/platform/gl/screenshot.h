#pragma once
// Pictures of the window: reading the framebuffer back and writing it as a PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bq {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Reads the bound read framebuffer's WIDTH x HEIGHT pixels (GL counts rows from the bottom;
// the picture is turned the right way up). Needs a current GL context.
Picture ReadFramebuffer(int width, int height);

// Writes an 8-bit PNG, RGB unless WITH_ALPHA (the window has no use for its alpha; an icon
// does); false (logged) on failure.
bool WritePng(const std::filesystem::path& file, const Picture& picture, bool withAlpha = false);

}  // namespace bq
