#include "platform/gl/game_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gl/edge_smoothing.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/painter_2d.h"
#include "platform/gl/preview_budget.h"
#include "platform/gl/preview_pictures.h"
#include "platform/gl/scene_renderer.h"
#include "platform/gl/surface_copy.h"
#include "platform/gl/texture_cache.h"
#include "platform/gl/ui_renderer.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/preview_renderer.h"

namespace bq {

std::shared_ptr<FontAtlas> LoadInterfaceFonts(const std::filesystem::path& directory) {
    auto fonts = std::make_shared<FontAtlas>();
    const int regular = fonts->AddFace(directory / "DejaVuSans.ttf");
    const int bold = fonts->AddFace(directory / "DejaVuSans-Bold.ttf");
    if (regular < 0)
        Log::Error("render", "no interface font: texts will not show (install fonts-dejavu-core)");
    if (regular >= 0 && bold < 0) fonts->AddFace(directory / "DejaVuSans.ttf");
    return fonts;
}

GameView::GameView(const GameViewOptions& options, const std::string& renderer) {
    // A CPU rasteriser pays for every sample: there one smoothing pass stands in for 4x.
    const bool software =
        renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
        renderer.find("SWR") != std::string::npos || renderer.find("SwiftShader") != std::string::npos;
    samples_ = options.msaaSamples >= 0 ? options.msaaSamples : (software ? 0 : 4);
    fonts_ = options.fonts ? options.fonts : LoadInterfaceFonts(options.fontDirectory);
    textures_ = std::make_unique<TextureCache>();
    painter_ = std::make_unique<Painter2D>(*fonts_);
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(*painter_, *textures_);
    ui_->SetSprites(options.sprites);
    previews_ = std::make_unique<PreviewPictures>(*scene_, *textures_, 4, software);
    copy_ = std::make_unique<SurfaceCopy>();
    if (!copy_->valid()) copy_.reset();
    if (options.msaaSamples < 0 && software) {
        smoothing_ = std::make_unique<EdgeSmoothing>();
        if (!smoothing_->valid()) smoothing_.reset();
    }
}

GameView::~GameView() {
    Detach();
}

bool GameView::valid() const {
    return painter_->valid() && scene_->valid();
}

void GameView::Attach(Runtime& runtime) {
    runtime_ = &runtime;
    runtime.Provide<PreviewRenderer>(
        std::shared_ptr<PreviewRenderer>(previews_.get(), [](PreviewRenderer*) {}));
    // The interface is copied at the draw stage, after the event system laid it out (it hooked
    // the stage when the session installed it, so it runs first), and drawn after the frame.
    captureHandler_ = runtime.AddStageHandler(FrameStage::Draw, [this] { ui_->Capture(*runtime_); });
    // Each of the run's frames has its own room for pictures (a script may run many in one of
    // the window's).
    frameHandler_ = runtime.AddStageHandler(FrameStage::Input,
                                            [this] { previews_->budget().FrameBegins(SteadyClockMs()); });
}

void GameView::Detach(bool runGone) {
    if (!runtime_) return;
    if (!runGone) {
        runtime_->RemoveStageHandler(captureHandler_);
        runtime_->RemoveStageHandler(frameHandler_);
        runtime_->services().Remove<PreviewRenderer>();
    }
    ui_->Clear();
    runtime_ = nullptr;
}

Camera GameView::ViewCamera() const {
    CameraComponent* main = CameraComponent::main.Get();
    Camera camera;
    if (main && &main->runtime() == runtime_ && main->isActiveAndEnabled()) {
        camera = main->camera();
    } else {
        // No camera yet (the first frame, a scene without one): look at the origin from the
        // front, where a character would stand.
        camera.position = {0, 1.4f, 5.0f};
        camera.rotation = Quaternion::LookRotation(Vector3{0, -0.15f, -1.0f}.Normalized());
    }
    camera.pixelWidth = runtime_->screenWidth;
    camera.pixelHeight = runtime_->screenHeight;
    return camera;
}

void GameView::Render(int drawableWidth, int drawableHeight) {
    Render(drawableWidth, drawableHeight,
           {0, 0, static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)});
}

void GameView::Render(int drawableWidth, int drawableHeight, const Rect& viewport) {
    if (!runtime_) return;
    // How long the drawing takes is the forecast for the next frame's, which the previews'
    // budget leaves room for; not the first drawing's, which compiles the view's shaders.
    struct Timed {
        PreviewBudget& budget;
        bool first;
        double start = SteadyClockMs();
        ~Timed() {
            if (!first) budget.Drawn(SteadyClockMs() - start);
        }
    } timed{previews_->budget(), !drawnOnce_};
    drawnOnce_ = true;
    Runtime& rt = *runtime_;
    const int gw = std::max(rt.screenWidth, 1);
    const int gh = std::max(rt.screenHeight, 1);
    // With edge smoothing the 3D view has its own depth buffer; the surface then only takes the
    // smoothed picture and the interface, neither of which tests depth.
    surface_.Resize(gw, gh, smoothing_ ? 0 : samples_, !smoothing_);

    const Camera camera = ViewCamera();
    if (smoothing_) {
        view3d_.Resize(gw, gh, 0);
        view3d_.BindForDrawing();
        scene_->Draw(rt, camera, gw, gh, view3d_.texture(), ui_->OpaqueAreas());
        surface_.BindForDrawing();
        smoothing_->Apply(view3d_.texture(), gw, gh);
    } else {
        surface_.BindForDrawing();
        scene_->Draw(rt, camera, gw, gh, 0, ui_->OpaqueAreas());
    }
    // The interface goes over the resolved picture: its shapes smooth their own edges, and
    // multisampled blending of large panels is what costs most on a software renderer.
    surface_.Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, surface_.resolvedFramebuffer());
    glViewport(0, 0, gw, gh);
    painter_->Begin(gw, gh);
    scene_->DrawLabels(rt, camera, *painter_);
    ui_->Draw(gh);
    painter_->End();

    // The game's surface into the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.06f, 0.06f, 0.08f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int x0 = static_cast<int>(std::lround(viewport.x));
    const int x1 = static_cast<int>(std::lround(viewport.x + viewport.width));
    const int y0 = drawableHeight - static_cast<int>(std::lround(viewport.y + viewport.height));
    const int y1 = drawableHeight - static_cast<int>(std::lround(viewport.y));
    if (copy_ && x0 == 0 && y0 == 0 && x1 == gw && y1 == gh) {
        copy_->Apply(surface_.texture(), gw, gh);
    } else {
        glBlitFramebuffer(0, 0, gw, gh, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                          gw == x1 - x0 && gh == y1 - y0 ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameView::DrawOverlays(const FrontEndControls& controls,
                            const std::function<bool(FrontEndCommand)>& supports, bool open, float hintAlpha,
                            int width, int height, std::string_view toast, float toastAlpha) {
    const bool toastShown = toastAlpha > 0 && !toast.empty();
    if (!open && hintAlpha <= 0 && !toastShown) return;
    const float unit = static_cast<float>(height) / 900.0f;  // overlay sizes follow the window
    // Below the middle, over the 3D view: clear of the HUD's bars at the top, the panels at the
    // bottom and the character creator's card.
    const float noteY = static_cast<float>(height) * 0.62f;
    painter_->Begin(width, height);
    if (toastShown) {
        // A row above the hint, so both read when both show.
        const float fade = std::clamp(toastAlpha, 0.0f, 1.0f);
        TextStyle style;
        style.size = 15 * unit;
        style.minSize = 9 * unit;
        style.color = {1, 1, 1, fade};
        const float w = std::min(static_cast<float>(width) - 24 * unit, 360 * unit);
        const Rect box{(static_cast<float>(width) - w) * 0.5f, noteY - 40 * unit, w, 30 * unit};
        painter_->RoundRect(box, 15 * unit, {0.1f, 0.45f, 0.22f, 0.85f * fade});
        painter_->Text(toast, {box.x + 10 * unit, box.y, box.width - 20 * unit, box.height}, style);
    }
    if (hintAlpha > 0 && !controls.helpHint.empty()) {
        const float fade = std::clamp(hintAlpha, 0.0f, 1.0f);
        TextStyle style;
        style.size = 15 * unit;
        style.color = {1, 1, 1, fade};
        const Rect box{static_cast<float>(width) * 0.5f - 120 * unit, noteY, 240 * unit, 30 * unit};
        painter_->RoundRect(box, 15 * unit, {0.08f, 0.09f, 0.14f, 0.7f * fade});
        painter_->Text(controls.helpHint, box, style);
    }
    if (open) {
        std::vector<const HelpLine*> rows;
        for (const HelpLine& line : controls.help) {
            if (!line.hasCommand || !supports || supports(line.command)) rows.push_back(&line);
        }
        painter_->RoundRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0,
                            {0.03f, 0.03f, 0.06f, 0.55f});
        const float rowH = 34 * unit;
        const float panelW = std::min(static_cast<float>(width) - 24 * unit, 400 * unit);
        const float panelH = rowH * static_cast<float>(rows.size()) + 110 * unit;
        const Rect panel{(static_cast<float>(width) - panelW) * 0.5f,
                         (static_cast<float>(height) - panelH) * 0.5f, panelW, panelH};
        painter_->RoundRect({panel.x, panel.y + 6 * unit, panel.width, panel.height}, 22 * unit,
                            {0, 0, 0, 0.35f}, {0, 0, 0, 0.35f}, 14 * unit);
        painter_->RoundRect(panel, 22 * unit, {1, 1, 1, 0.97f}, {0.92f, 0.93f, 0.97f, 0.97f});
        TextStyle title;
        title.face = 1;
        title.size = 26 * unit;
        title.color = {0.14f, 0.16f, 0.26f, 1};
        painter_->Text(controls.helpTitle, {panel.x, panel.y + 16 * unit, panel.width, 40 * unit}, title);
        TextStyle keyStyle;
        keyStyle.face = 1;
        keyStyle.size = 15 * unit;
        keyStyle.color = Color::white();
        keyStyle.minSize = 9 * unit;
        TextStyle action;
        action.size = 16 * unit;
        action.color = {0.2f, 0.22f, 0.3f, 1};
        action.alignX = TextAlignX::Left;
        action.minSize = 10 * unit;
        float y = panel.y + 68 * unit;
        for (const HelpLine* k : rows) {
            const Rect keyBox{panel.x + 18 * unit, y + 4 * unit, 118 * unit, rowH - 8 * unit};
            painter_->RoundRect({keyBox.x, keyBox.y + 3 * unit, keyBox.width, keyBox.height}, 8 * unit,
                                {0.16f, 0.2f, 0.45f, 1});
            painter_->RoundRect(keyBox, 8 * unit, {0.36f, 0.46f, 0.95f, 1}, {0.27f, 0.36f, 0.85f, 1});
            painter_->Text(k->keys, keyBox, keyStyle);
            painter_->Text(k->action,
                           {keyBox.x + keyBox.width + 14 * unit, y,
                            panel.x + panel.width - keyBox.x - keyBox.width - 30 * unit, rowH},
                           action);
            y += rowH;
        }
        TextStyle foot = action;
        foot.size = 13 * unit;
        foot.alignX = TextAlignX::Center;
        foot.color = {0.45f, 0.47f, 0.55f, 1};
        painter_->Text(controls.helpFooter, {panel.x, y + 6 * unit, panel.width, 28 * unit}, foot);
    }
    painter_->End();
}

void GameView::Sweep() {
    textures_->Sweep();
}

void GameView::SetSprites(std::shared_ptr<const SpriteBook> sprites) {
    ui_->SetSprites(std::move(sprites));
}

}  // namespace bq
