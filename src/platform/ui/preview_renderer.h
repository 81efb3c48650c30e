#pragma once
// The front end's service that turns a Preview3D into a picture.

#include <memory>

namespace bq {

class Preview3D;
class Texture2D;

// Renders 3D previews into textures; the desktop front end provides one
// (`runtime.Provide<PreviewRenderer>(...)`). Render returns a new texture of the preview's
// textureSize, or nullptr when it cannot, in which case a placeholder is used.
class PreviewRenderer {
  public:
    virtual ~PreviewRenderer() = default;
    virtual std::shared_ptr<Texture2D> Render(const Preview3D& preview) = 0;
    // Asked before the picture of a template's copy (which looks the same whenever it is
    // drawn): whether it fits in this frame. A renderer drawing on a time budget says no once
    // it is spent; the preview then waits for a frame with room.
    virtual bool HasRoomFor(const Preview3D& /*preview*/) { return true; }
};

}  // namespace bq
