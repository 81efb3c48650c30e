#pragma once
// Smooths the jagged edges of a picture in one full-screen pass, for renderers where
// multisampling costs too much (Mesa's software rasteriser).

#include "platform/gl/gl_resources.h"

namespace bq {

// Fast approximate anti-aliasing over a colour texture: each pixel looks at the contrast of
// its four diagonal neighbours and, along an edge, blends with samples along the edge's
// direction. About a tenth of 4x multisampling's cost on a CPU rasteriser, at a little blur.
class EdgeSmoothing {
  public:
    EdgeSmoothing();
    bool valid() const { return pass_.valid(); }
    // Draws SOURCE (WIDTH x HEIGHT pixels) smoothed into the bound framebuffer.
    void Apply(GLuint source, int width, int height);

  private:
    FullScreenPass pass_;
};

}  // namespace bq
