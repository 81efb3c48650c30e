#include "platform/gl/preview_pictures.h"

#include "platform/gl/gl_api.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/scene_renderer.h"
#include "platform/gl/texture_cache.h"
#include "platform/math/camera.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/texture2d.h"
#include "platform/render/renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/ui/preview_3d.h"

namespace bq {

namespace {
constexpr float kPi = 3.14159265358979f;

// A colour channel C over alpha A, both bytes, divided by A: at [A * 256 + C]. Worked in floats
// and rounded back to bytes, as a texture of colours would be uploaded; made once, so each
// preview's 65,536 pixels are three look-ups each instead of a division and three roundings.
constexpr std::size_t kLevels = 256;
using UnpremultiplyBytes = std::array<uint8_t, kLevels * kLevels>;
const UnpremultiplyBytes& UnpremultiplyTable() {
    static const UnpremultiplyBytes table = [] {
        auto toByte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        UnpremultiplyBytes t{};
        for (std::size_t alpha = 0; alpha < kLevels; ++alpha) {
            const float a = static_cast<float>(alpha) / 255.0f;
            const float k = a > 0 ? 1.0f / (255.0f * a) : 0.0f;
            for (std::size_t c = 0; c < kLevels; ++c)
                t[alpha * kLevels + c] = toByte(std::min(static_cast<float>(c) * k, 1.0f));
        }
        return t;
    }();
    return table;
}
}  // namespace

PreviewPictures::PreviewPictures(SceneRenderer& scene, TextureCache& textures, int samples,
                                 bool resolveInAPass)
    : scene_(scene), textures_(textures), samples_(samples), stage_(std::make_unique<Runtime>()) {
    target_.ResolveInAPass(resolveInAPass);
}

PreviewPictures::~PreviewPictures() = default;

bool PreviewPictures::HasRoomFor(const Preview3D& preview) {
    if (!budget_.HasRoom(SteadyClockMs())) return false;
    if (warmed_) return true;
    // The first picture compiles the shaders it needs (the lit pieces drawn multisampled, the
    // resolve pass): drawn once into a single pixel first, in that frame's room, so that no
    // frame pays for the compiling and a picture at once.
    warmed_ = true;
    Draw(preview, true);
    budget_.Warmed();
    return false;
}

std::shared_ptr<Texture2D> PreviewPictures::Render(const Preview3D& preview) {
    // Timed to its end whichever way it returns: the budget learns what a picture costs.
    struct Timed {
        PreviewBudget& budget;
        double start = SteadyClockMs();
        ~Timed() { budget.PictureTook(SteadyClockMs() - start); }
    } timed{budget_};
    warmed_ = true;
    return Draw(preview, false);
}

std::shared_ptr<Texture2D> PreviewPictures::Draw(const Preview3D& preview, bool warmOnly) {
    const int size = std::clamp(preview.textureSize, 8, 2048);
    GameObject* root = preview.target.Get();
    GameObject* copy = nullptr;
    if (!root && preview.model) {
        copy = stage_->scene().Instantiate(preview.model);
        root = copy;
    }
    if (!root) return nullptr;

    // The model as it stands relative to its root, turned to the preview's rotation about the
    // root's origin.
    const Quaternion turn = Quaternion::Euler(preview.targetRotation);
    const glm::mat4 place = Matrix4x4::Rotate(turn).ToGlm() * root->transform().worldToLocalMatrix().ToGlm();
    std::vector<DrawPiece> pieces;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (Renderer* r : root->GetComponentsInChildren<Renderer>()) scene_.AppendPieces(*r, place, pieces);
    for (const DrawPiece& piece : pieces) {
        lo = glm::min(lo, piece.boxMin);
        hi = glm::max(hi, piece.boxMax);
    }
    // The pieces point at the copy's renderers: it goes once they are drawn.
    struct Cleanup {
        Runtime& stage;
        GameObject* copy;
        ~Cleanup() {
            if (copy) stage.scene().DestroyImmediate(copy);
        }
    } cleanup{*stage_, copy};
    if (pieces.empty()) return nullptr;

    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.001f);
    float distance = preview.cameraDistance;
    if (distance < radius * 1.2f) distance = radius * 2.6f;
    // Just wide enough for the bounding sphere, with a small margin.
    const float halfAngle = std::asin(std::min(radius / distance, 0.99f)) * 1.08f;
    Camera camera;
    camera.position = {centre.x, centre.y, centre.z - distance};
    camera.rotation = Quaternion::Identity();
    camera.fieldOfView = std::clamp(halfAngle * 2.0f * 180.0f / kPi, 5.0f, 90.0f);
    camera.nearClipPlane = std::max(distance - radius * 1.5f, distance * 0.01f);
    camera.farClipPlane = distance + radius * 1.5f;
    camera.pixelWidth = size;
    camera.pixelHeight = size;

    GLint previousFbo = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    if (!target_.Resize(size, size, samples_)) return nullptr;
    target_.BindForDrawing();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (warmOnly) glViewport(0, 0, 1, 1);
    SceneLighting lighting;
    lighting.sunDirection = {-0.5f, -0.8f, 0.6f};
    lighting.ambientUp = {0.62f, 0.64f, 0.7f, 1};
    lighting.ambientDown = {0.35f, 0.33f, 0.34f, 1};
    lighting.rimColor = {0.8f, 0.85f, 1.0f, 1};
    lighting.fogStart = 1e9f;
    lighting.fogEnd = 2e9f;
    scene_.DrawPieces(camera, pieces, lighting);
    target_.Resolve();
    if (warmOnly) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
        return nullptr;
    }

    pixels_.resize(static_cast<std::size_t>(size) * size * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.resolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);

    // GL's rows start at the bottom, as the texture's do. Edges blended over the transparent
    // clear are darkened by it: divide that back out so they blend cleanly over any panel.
    const UnpremultiplyBytes& undo = UnpremultiplyTable();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const std::size_t row = pixels_[i + 3] * kLevels;
        for (std::size_t c = 0; c < 3; ++c) pixels_[i + c] = undo[row + pixels_[i + c]];
    }
    // Only GL keeps the pixels, as bytes: 256 KB for a 256-pixel picture.
    auto picture = Texture2D::Drawn(size, size);
    picture->name = "Preview";
    GlTexture texture = MakeGlTexture();
    TextureCache::Upload(texture.id(), size, size, pixels_.data());
    textures_.Adopt(picture, std::move(texture));
    return picture;
}

}  // namespace bq
