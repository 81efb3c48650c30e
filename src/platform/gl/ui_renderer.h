#pragma once
// Draws the game's interface from the UI model: canvases and their widgets.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/ui_snapshot.h"
#include "platform/math/rect.h"

namespace bq {

class Painter2D;
class Runtime;
class SpriteBook;
class TextureCache;

// The interface renderer. At the frame's draw stage (after the event system has laid the UI
// out and listed what to draw) Capture copies every shown widget (CaptureInterface); Draw
// paints the copy with the painter after the frame, when objects destroyed during the frame are
// gone, so drawing never reaches into the scene and never changes it. Pictures are raised
// buttons, the named sprites, textures and fills; texts are distance-field text, light ones
// outlined so they read over the 3D view.
class UiRenderer {
  public:
    UiRenderer(Painter2D& painter, TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The icons images may name beside the frames (rounded, pill, circle, panel); the
    // game's come from its assets.
    void SetSprites(std::shared_ptr<const SpriteBook> sprites) { sprites_ = std::move(sprites); }

    // Frame stage 8, after the event system's own handler.
    void Capture(Runtime& runtime);
    // The captured widgets, into the painter's current frame of a SCREEN_HEIGHT tall surface.
    void Draw(int screenHeight);
    // Nothing captured (a script's frames ran without the draw stage reaching us).
    void Clear() { shapes_.clear(); }

    const std::vector<UiShape>& shapes() const { return shapes_; }
    // Screen rects (pixels, y up) the captured interface paints over with opaque colour, each
    // wholly: nothing of the 3D view under them shows. See OpaqueAreas.
    std::vector<Rect> OpaqueAreas() const;

  private:
    void DrawShape(const UiShape& shape, int screenHeight);
    void DrawPicture(const UiShape& shape, const Rect& local);
    void DrawText(const UiShape& shape, const Rect& local);

    Painter2D& painter_;
    TextureCache& textures_;
    std::vector<UiShape> shapes_;
    std::shared_ptr<const SpriteBook> sprites_;
    std::set<std::string> unknownSprites_;  // named once in the log
    double clock_ = 0;                      // for the caret's blink
};

// Rects (screen pixels, y up) that SHAPE covers with opaque colour, each wholly, its smoothed
// edges and rounded corners left out (a rounded box gives its two crossing bars); none for
// see-through colours, textures, fills, turned shapes and the book's icons.
std::vector<Rect> OpaqueAreas(const UiShape& shape);

}  // namespace bq
