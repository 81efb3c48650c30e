#pragma once
// Draws the 3D scene of a runtime: the sky, the scenery, every mesh renderer, soft blob
// shadows under characters, and the world labels.

#include "platform/gl/gl_api.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl/gl_resources.h"
#include "platform/gl/painter_2d.h"
#include "platform/gl/texture_cache.h"
#include "platform/math/camera.h"
#include "platform/math/color.h"
#include "platform/math/material.h"
#include "platform/math/rect.h"

namespace bq {

class Renderer;
class Runtime;
struct Mesh;
class Scene;

// How the lit pieces are shaded: a key light, a two-colour ambient (sky above, ground below)
// and a rim tinted by the sky, so figures stand out against it.
struct SceneLighting {
    Vector3 sunDirection{-0.4f, -1.0f, 0.6f};  // the direction light travels
    Color sunColor{1.0f, 0.96f, 0.9f, 1.0f};
    Color ambientUp{0.45f, 0.5f, 0.6f, 1.0f};
    Color ambientDown{0.3f, 0.28f, 0.27f, 1.0f};
    Color rimColor{0.6f, 0.7f, 0.9f, 1.0f};
    Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 40.0f;  // world units from the camera
    float fogEnd = 220.0f;
};

// One shape to draw: a procedural kind or a sub-mesh of a loaded mesh, its colour, texture
// and model matrix; a skinned mesh brings its joints' matrices (world placement included)
// and a morphed one its shape weights.
struct DrawPiece {
    const std::string* mesh = nullptr;
    std::shared_ptr<const Mesh> asset;
    int subMesh = 0;
    std::shared_ptr<const std::vector<glm::mat4>> joints;
    glm::vec4 shapeWeights{0.0f};
    Color color = Color::white();
    GLuint texture = 0;
    glm::mat4 model{1.0f};
    glm::vec3 boxMin{0.0f};  // the piece's box in world space, for the depth range and framing
    glm::vec3 boxMax{0.0f};
    float depth = 0;  // along the view, for sorting the see-through ones
};

// Whether the world box BOX_MIN..BOX_MAX, seen through VIEW_PROJ on a WIDTH x HEIGHT target,
// lies wholly inside one of HIDDEN (screen rects, pixels, y up) with MARGIN pixels to spare on
// every side; never for a box reaching behind the camera.
bool BoxHiddenBehind(const glm::mat4& viewProj, const glm::vec3& boxMin, const glm::vec3& boxMax, int width,
                     int height, const std::vector<Rect>& hidden, float margin);

// The 3D renderer. It only reads the scene: transforms, renderers and their materials, the
// render settings' sky, text meshes. The meshes of the basic shapes are built once, on first
// use, and kept. Needs a current GL 3.3 context for its whole life.
class SceneRenderer {
  public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const;

    // The whole view of RUNTIME's scene through CAMERA into the bound framebuffer of
    // width x height pixels (depth and colour are cleared here). TARGET, when given, is the
    // single-sample RGBA8 texture that framebuffer draws into: the sky is then copied in from
    // a picture kept while its inputs stay the same instead of drawn again.
    // Pieces wholly under one of HIDDEN (screen rects, pixels, y up, where the interface paints
    // opaque colour over the view) are left out: nothing of them would show.
    void Draw(Runtime& runtime, const Camera& camera, int width, int height, GLuint target = 0,
              const std::vector<Rect>& hidden = {});
    // The world labels (TextMesh) of the scene, as 2D text over the view.
    void DrawLabels(Runtime& runtime, const Camera& camera, Painter2D& painter);

    // The pieces a renderer draws (one per sub-mesh of a loaded mesh), put through PLACE first
    // (identity for the scene itself; the previews move a model in front of their camera),
    // appended to OUT. Returns how many; none when the renderer draws nothing (switched off,
    // see-through, the sky).
    int AppendPieces(Renderer& renderer, const glm::mat4& place, std::vector<DrawPiece>& out);
    // Bytes of loaded meshes copied to the GPU so far.
    std::size_t gpuMeshBytes() const { return gpuBytes_; }
    // Pieces lit by LIGHTING through CAMERA into the bound framebuffer (depth test on; the
    // caller clears). The previews draw this way over a transparent background.
    void DrawPieces(const Camera& camera, const std::vector<DrawPiece>& pieces,
                    const SceneLighting& lighting);
    // The lighting of the scene's current sky and settings.
    SceneLighting LightingFor(Runtime& runtime) const;

    // The sky's colour at the top and bottom of the screen this frame (for UI accents).
    Color skyTop() const { return skyTop_; }
    Color skyBottom() const { return skyBottom_; }

  private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vbo;
        GlBuffer ibo;
        GLsizei count = 0;
        bool colors = false;  // a model's mesh with vertex colours (its CPU copy may be gone)
    };
    const GpuMesh& MeshFor(const std::string& kind);
    const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& asset);
    // Whether ASSET has its GPU copy already.
    bool Uploaded(const std::shared_ptr<const Mesh>& asset) const;
    void DrawSky(Runtime& runtime, int width, int height, GLuint target);
    // The kept sky picture into TARGET (a texture of the same size and format).
    void CopySky(GLuint target, int width, int height);
    void UseLit(const Camera& camera, const SceneLighting& lighting);
    void DrawShadows(Runtime& runtime, const Camera& camera);
    void AddScenery(Runtime& runtime, std::vector<DrawPiece>& pieces);

    TextureCache& textures_;
    GlProgram lit_;
    GlProgram sky_;
    GlProgram blob_;
    GlVertexArray emptyVao_;  // the sky's full-screen triangle needs no vertices
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    struct AssetMesh {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
    };
    std::map<const Mesh*, AssetMesh> assetMeshes_;
    std::size_t gpuBytes_ = 0;
    bool freedVertices_ = false;              // this draw dropped a mesh's vertices after their upload
    std::vector<std::string> sceneryMeshes_;  // kind names the furnished scenery points at
    Color skyTop_{0.5f, 0.7f, 1.0f, 1.0f};
    Color skyBottom_{0.8f, 0.9f, 1.0f, 1.0f};
    // The sky as last drawn, and what it was drawn from: the gradient covers the whole view
    // and follows the screen, not the camera, so most frames copy it instead of shading it
    // pixel by pixel again.
    struct SkyKey {
        GLuint ramp = 0;
        GLuint ramp2 = 0;
        uint64_t rampVersion = 0;
        uint64_t ramp2Version = 0;
        float lerp = 0;
        Color fallback;
        int width = 0;
        int height = 0;
        bool operator==(const SkyKey&) const = default;
    };
    GlFramebuffer skyPicture_;
    std::optional<SkyKey> skyKey_;
};

}  // namespace bq
