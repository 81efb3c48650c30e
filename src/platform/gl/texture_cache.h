#pragma once
// GL copies of the game's CPU textures, uploaded again only when a texture's version changes.

#include "platform/gl/gl_api.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_resources.h"
#include "platform/math/texture2d.h"

namespace bq {

// The renderer's view of every Texture2D it has drawn. An entry lives as long as its texture:
// Sweep() drops the copies of textures the game has let go. Rows go up as stored (row 0 at the
// bottom), so GL's t = 0 is the texture's bottom row.
class TextureCache {
  public:
    // 0 for a null or empty texture, and for a drawn picture (Texture2D::Drawn) not adopted.
    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    // Takes the GL texture holding the pixels of PICTURE, a drawn picture: Get() hands it out
    // until the picture goes.
    void Adopt(const std::shared_ptr<Texture2D>& picture, GlTexture texture);
    // Makes TEXTURE (bound to GL_TEXTURE_2D afterwards: none) hold WIDTH x HEIGHT RGBA8 pixels,
    // rows bottom to top, filtered linearly and clamped at the edges, as every cached one is.
    static void Upload(GLuint texture, int width, int height, const uint8_t* rgba);
    void Sweep();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        int width = 0, height = 0;
        GlTexture texture;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<uint8_t> scratch_;
};

}  // namespace bq
