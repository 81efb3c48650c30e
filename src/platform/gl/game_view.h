#pragma once
// The game's picture, drawn the same way by every front end: the 3D view, its labels and the
// interface into the game's own surface, then that surface into the window, with the front
// end's help overlay on top. OpenGL 3.3 core on the desktop, WebGL 2 in the browser.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/front_end/front_end_controls.h"
#include "platform/gl/gl_resources.h"
#include "platform/math/camera.h"
#include "platform/math/rect.h"

namespace bq {

class EdgeSmoothing;
class FontAtlas;
class Painter2D;
class PreviewPictures;
class Runtime;
class SceneRenderer;
class SpriteBook;
class SurfaceCopy;
class TextureCache;
class UiRenderer;

struct GameViewOptions {
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (Debian's fonts-dejavu; the browser
    // build packs them into its virtual file system).
    std::filesystem::path fontDirectory = "/usr/share/fonts/truetype/dejavu";
    // Anti-aliasing of the 3D view: samples of multisampling, 0 for none, -1 to choose (4x on a
    // graphics card; one smoothing pass on a software rasteriser, where 4x costs the frame rate).
    int msaaSamples = -1;
    std::shared_ptr<const SpriteBook> sprites;  // the interface's icons
    // The interface's fonts when they were loaded ahead (LoadInterfaceFonts on a loading
    // thread); empty: the view loads them from fontDirectory itself.
    std::shared_ptr<FontAtlas> fonts;
};

// The interface's faces from DIRECTORY: face 0 regular, face 1 bold (the regular one again when
// the bold is missing). Missing fonts are logged; texts then do not show. No GL needed.
std::shared_ptr<FontAtlas> LoadInterfaceFonts(const std::filesystem::path& directory);

class GameView {
  public:
    // Needs the GL context current. RENDERER is GL_RENDERER's text, to tell software rasterisers.
    GameView(const GameViewOptions& options, const std::string& renderer);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // False when the shaders do not build on this driver (logged).
    bool valid() const;

    // Takes up a run: the preview service, drawing the pictures on the frames' time
    // (PreviewBudget), and the interface's capture at the draw stage.
    void Attach(Runtime& runtime);
    // Lets go of the run; with RUN_GONE the run is already destroyed (its handlers with it).
    void Detach(bool runGone = false);

    // The run's last frame into the default framebuffer of DRAWABLE size: the game's surface
    // (the runtime's screen size) scaled into VIEWPORT (drawable pixels from the top-left; the
    // rest is cleared dark, the letterbox of a wide window), or the whole framebuffer.
    void Render(int drawableWidth, int drawableHeight);
    void Render(int drawableWidth, int drawableHeight, const Rect& viewport);
    // The help overlay (when OPEN), the start hint (HINT_ALPHA > 0) and a short note (TOAST,
    // while TOAST_ALPHA > 0), over the whole window. Rows whose command SUPPORTS refuses are
    // left out.
    void DrawOverlays(const FrontEndControls& controls, const std::function<bool(FrontEndCommand)>& supports,
                      bool open, float hintAlpha, int width, int height, std::string_view toast = {},
                      float toastAlpha = 0);
    // Frees the GL copies of textures the game has let go; once a frame.
    void Sweep();
    // The icons the interface's images may name (in place of the options' ones).
    void SetSprites(std::shared_ptr<const SpriteBook> sprites);

  private:
    Camera ViewCamera() const;

    std::shared_ptr<FontAtlas> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Painter2D> painter_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<PreviewPictures> previews_;
    std::unique_ptr<EdgeSmoothing> smoothing_;
    std::unique_ptr<SurfaceCopy> copy_;
    GlFramebuffer surface_;  // the game's screen: 3D view, then the interface
    GlFramebuffer view3d_;   // the 3D view before edge smoothing (software rasterisers)
    int samples_ = 4;
    Runtime* runtime_ = nullptr;
    int captureHandler_ = 0;
    int frameHandler_ = 0;
    bool drawnOnce_ = false;
};

}  // namespace bq
