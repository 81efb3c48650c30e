/*
 * Reads the bound framebuffer back into memory and saves such pictures as PNG files. The reader
 * returns rows top first, the order the PNG writer expects, so a picture passes from one to the
 * other unchanged. Failures to write are logged and returned as false.
 */
#include "platform/gl/screenshot.h"

#include "platform/gl/gl_api.h"

#include <cstring>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/runtime/log.h"

namespace bq {

Picture ReadFramebuffer(int width, int height) {
    Picture picture;
    // The empty picture returned here is one WritePng refuses.
    if (width <= 0 || height <= 0) return picture;
    picture.width = width;
    picture.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> upside(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside.data());
    // Puts back GL's initial pack alignment, since this state outlives the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    picture.rgba.resize(upside.size());
    for (int y = 0; y < height; ++y) {
        // GL's row 0 is the bottom one: with height 3, output row 0 copies source row 2.
        std::memcpy(&picture.rgba[static_cast<std::size_t>(y) * row],
                    &upside[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    return picture;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, bool withAlpha) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        Log::Error("screenshot", "nothing to write to " + file.string());
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> rgb(static_cast<std::size_t>(picture.width) * picture.height * channels);
    for (std::size_t i = 0, n = rgb.size() / channels; i < n; ++i) {
        // With three channels, k stops before alpha, so pixel 2 goes from bytes 8..10 to 6..8.
        for (int k = 0; k < channels; ++k) rgb[i * channels + k] = picture.rgba[i * 4 + k];
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder is still missing, the write below
    // fails and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int ok = stbi_write_png(file.string().c_str(), picture.width, picture.height, channels, rgb.data(),
                                  picture.width * channels);
    if (!ok) {
        Log::Error("screenshot", "cannot write " + file.string());
        return false;
    }
    Log::Info("screenshot", "wrote " + file.string());
    return true;
}

}  // namespace bq
