#pragma once
// Copies the game's surface into the window pixel for pixel, when both are the same size.

#include "platform/gl/gl_resources.h"

namespace bq {

// A full-screen pass that fetches each pixel of a colour texture unfiltered into the bound
// framebuffer: the same bytes a same-size nearest blit writes. On Mesa's software rasteriser a
// blit into the window goes through its generic blitter, whose shaders are compiled the first
// time it runs (about 60 ms, in the window's first frame); this pass costs one small shader.
class SurfaceCopy {
  public:
    SurfaceCopy();
    bool valid() const { return pass_.valid(); }
    // Draws SOURCE (WIDTH x HEIGHT pixels) into the bound framebuffer at (0, 0).
    void Apply(GLuint source, int width, int height);

  private:
    FullScreenPass pass_;
};

}  // namespace bq
