/*
 * Keeps one GL texture for each CPU texture, keyed by the object's address, and hands out its id.
 * Get uploads when the stored version or size no longer matches, Adopt fills an entry with a
 * ready-made GL texture, and Sweep removes entries whose texture has gone. Entries hold weak
 * references, so the cache keeps no CPU texture alive.
 */
#include "platform/gl/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace bq {

GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    Entry& entry = entries_[texture.get()];
    // A different texture at a freed address starts afresh.
    if (entry.source.lock() != texture) entry = Entry{};
    // This test comes before the one for pixels, which is how an adopted picture gets through. If
    // its version or size changes after Adopt, Get returns 0 until it is adopted again.
    if (entry.texture && entry.version == texture->version() && entry.width == texture->width() &&
        entry.height == texture->height()) {
        return entry.texture.id();
    }
    // A drawn picture has nothing to upload: its pixels exist only in what Adopt() was given.
    if (!texture->hasPixels()) return 0;
    entry.source = texture;
    entry.version = texture->version();
    entry.width = texture->width();
    entry.height = texture->height();
    // A changed texture keeps its GL id; only the contents are replaced.
    if (!entry.texture) entry.texture = MakeGlTexture();
    const auto& pixels = texture->pixels();
    scratch_.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color& c = pixels[i];
        // Clamping comes first because a value past 255 would wrap in the cast: 1.2 would become
        // 306 and then 50. Halves round up, so 0.5 gives 128.
        scratch_[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
        scratch_[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
        scratch_[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
        scratch_[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
    Upload(entry.texture.id(), entry.width, entry.height, scratch_.data());
    return entry.texture.id();
}

void TextureCache::Adopt(const std::shared_ptr<Texture2D>& picture, GlTexture texture) {
    if (!picture || !texture) return;
    Entry& entry = entries_[picture.get()];
    entry.source = picture;
    // Version and size are recorded as they are now, so that the next Get finds a match.
    entry.version = picture->version();
    entry.width = picture->width();
    entry.height = picture->height();
    entry.texture = std::move(texture);
}

void TextureCache::Upload(GLuint texture, int width, int height, const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TextureCache::Sweep() {
    // An entry made by Get for a picture never adopted has an empty source, which counts as
    // expired, so it goes too.
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace bq
