#pragma once
// The renderer's 3D previews: pictures of weights and characters for the UI's tiles and panels.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gl/gl_resources.h"
#include "platform/gl/preview_budget.h"
#include "platform/ui/preview_renderer.h"

namespace bq {

class Runtime;
class SceneRenderer;
class TextureCache;

// Renders a Preview3D into a framebuffer and reads it back into a new GL texture, which the
// texture cache keeps for the picture's life: the picture holds no pixels of its own. A live target
// is drawn where it stands, moved in front of the preview camera only in the drawing (the scene
// is not touched); a template is copied into a scene of our own, drawn, and removed at once,
// so the game's scene never sees it. The camera looks along +Z at the model's centre from the
// preview's distance, its lens opened just enough to frame the whole model.
class PreviewPictures : public PreviewRenderer {
  public:
    // With RESOLVE_IN_A_PASS the multisampled pictures are resolved by a pass of our own (see
    // GlFramebuffer::ResolveInAPass): for software rasterisers.
    PreviewPictures(SceneRenderer& scene, TextureCache& textures, int samples, bool resolveInAPass = false);
    ~PreviewPictures() override;

    std::shared_ptr<Texture2D> Render(const Preview3D& preview) override;
    bool HasRoomFor(const Preview3D& preview) override;
    // The frames' time, for the pictures' budget (without it every picture has room).
    PreviewBudget& budget() { return budget_; }

  private:
    // The picture of PREVIEW; with WARM_ONLY drawn into one pixel and thrown away (nullptr).
    std::shared_ptr<Texture2D> Draw(const Preview3D& preview, bool warmOnly);

    SceneRenderer& scene_;
    TextureCache& textures_;
    int samples_;
    GlFramebuffer target_;
    std::unique_ptr<Runtime> stage_;  // where templates are copied to be photographed
    std::vector<uint8_t> pixels_;     // the read-back, reused from picture to picture
    PreviewBudget budget_;
    bool warmed_ = false;  // a picture has been drawn, or drawn to compile its shaders
};

}  // namespace bq
