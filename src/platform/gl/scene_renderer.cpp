#include "platform/gl/scene_renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/procedural_mesh.h"
#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"

namespace bq {

namespace {

// The lit pieces: procedural shapes and loaded meshes, morphed by up to kMaxBlendShapes shapes
// (vertex inputs 6 + 2i position, 7 + 2i normal offsets) and skinned by up to kMaxSkinJoints
// joints when uSkinned is set; inputs 0 position, 1 normal, 2 uv, 3 colour, 4 joints, 5 weights.
static_assert(kMaxSkinJoints == 32 && kMaxBlendShapes == 4, "the lit vertex shader's limits");
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in vec3 aShapePos0;
layout(location = 7) in vec3 aShapeNormal0;
layout(location = 8) in vec3 aShapePos1;
layout(location = 9) in vec3 aShapeNormal1;
layout(location = 10) in vec3 aShapePos2;
layout(location = 11) in vec3 aShapeNormal2;
layout(location = 12) in vec3 aShapePos3;
layout(location = 13) in vec3 aShapeNormal3;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uSkinned;
uniform mat4 uJoints[32];
uniform vec4 uShapeWeights;
uniform int uHasColors;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Shapes first, in the mesh's own space; unused inputs read as zero.
    vec3 pos = aPos + uShapeWeights.x * aShapePos0 + uShapeWeights.y * aShapePos1 + uShapeWeights.z * aShapePos2 +
               uShapeWeights.w * aShapePos3;
    vec3 normal = aNormal + uShapeWeights.x * aShapeNormal0 + uShapeWeights.y * aShapeNormal1 +
                  uShapeWeights.z * aShapeNormal2 + uShapeWeights.w * aShapeNormal3;
    vec4 world;
    if (uSkinned != 0) {
        // The joints' matrices already carry the whole placement into the world.
        mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                    aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
        world = skin * vec4(pos, 1.0);
        vNormal = mat3(skin) * normal;
    } else {
        world = uModel * vec4(pos, 1.0);
        vNormal = uNormalMatrix * normal;
    }
    vWorld = world.xyz;
    vUv = aUv;
    vColor = uHasColors != 0 ? aColor : vec4(1.0);
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientUp;
uniform vec3 uAmbientDown;
uniform vec3 uRimColor;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 outColor;
void main() {
    vec4 base = uColor * vColor;
    if (uHasTex != 0) base *= texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCamera - vWorld);
    // Wrapped diffuse keeps the shadow side soft, as toy-like figures want.
    float diffuse = clamp((dot(n, uToSun) + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uAmbientDown, uAmbientUp, n.y * 0.5 + 0.5);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float rim = pow(1.0 - facing, 3.0) * 0.3;
    float shine = pow(clamp(dot(n, normalize(uToSun + v)), 0.0, 1.0), 48.0) * 0.14;
    vec3 color = base.rgb * (ambient + diffuse * uSunColor * 0.62) + rim * uRimColor * (0.4 + 0.6 * base.rgb) +
                 shine * uSunColor;
    // A soft shoulder instead of a hard clip, so light floors keep their shading.
    vec3 over = max(color - vec3(0.75), vec3(0.0));
    color = min(color, vec3(0.75)) + 0.25 * (vec3(1.0) - exp(-over / 0.25));
    float fog = clamp((distance(uCamera, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    outColor = vec4(color, base.a);
}
)";

// One triangle covering the screen; v runs 0 at the bottom to 1 at the top.
constexpr const char* kSkyVertex = R"(
out vec2 vScreen;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.999, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vScreen;
uniform sampler2D uRamp;
uniform sampler2D uRamp2;
uniform int uHasRamp;
uniform int uHasRamp2;
uniform vec3 uFallback;
uniform float uLerp;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    float t = clamp(vScreen.y, 0.0, 1.0);
    vec3 a = uHasRamp != 0 ? texture(uRamp, vec2(t, 0.5)).rgb : uFallback;
    vec3 b = uHasRamp2 != 0 ? texture(uRamp2, vec2(t, 0.5)).rgb : uFallback;
    vec3 c = mix(a, b, clamp(uLerp, 0.0, 1.0));
    // A touch of noise hides the banding of long, gentle ramps.
    c += (Hash(gl_FragCoord.xy) - 0.5) / 255.0;
    outColor = vec4(c, 1.0);
}
)";

constexpr const char* kBlobFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
out vec4 outColor;
void main() {
    float r = length(vUv - vec2(0.5)) * 2.0;
    float a = 1.0 - smoothstep(0.15, 1.0, r);
    outColor = vec4(uColor.rgb, uColor.a * a * a);
}
)";

glm::mat4 ToGlm(const Matrix4x4& m) {
    return m.ToGlm();
}

glm::vec3 Vec(const Color& c) {
    return {c.r, c.g, c.b};
}
glm::vec3 Vec(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// The sampled colour of a ramp texture at t across it (the middle row).
Color RampAt(const std::shared_ptr<Texture2D>& ramp, float t, Color fallback) {
    if (!ramp || ramp->width() <= 0) return fallback;
    return ramp->GetPixelBilinear(t, 0.5f);
}

const Material* MainMaterial(const Renderer& r) {
    return r.sharedMaterials.empty() ? nullptr : r.sharedMaterials.front().get();
}

// True when OBJECT or anything below it has a renderer of its own: then it is drawn as it is
// and needs no scenery from us.
bool HasRenderers(const Transform& t) {
    if (t.gameObject().GetComponent<Renderer>()) return true;
    for (int i = 0; i < t.childCount(); ++i) {
        if (HasRenderers(*t.GetChild(i))) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      lit_("lit", kLitVertex, kLitFragment),
      sky_("sky", kSkyVertex, kSkyFragment),
      blob_("shadow", kLitVertex, kBlobFragment) {
    emptyVao_ = MakeGlVertexArray();
}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::valid() const {
    return lit_.valid() && sky_.valid() && blob_.valid();
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::string& kind) {
    auto it = meshes_.find(kind);
    if (it != meshes_.end()) return it->second;
    ProceduralMesh data = kind == "disc" ? MakeDiscMesh() : MakeMeshForKind(kind);
    GpuMesh mesh;
    mesh.vao = MakeGlVertexArray();
    mesh.vbo = MakeGlBuffer();
    mesh.ibo = MakeGlBuffer();
    glBindVertexArray(mesh.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(data.indices.size());
    return meshes_.emplace(kind, std::move(mesh)).first->second;
}

bool SceneRenderer::Uploaded(const std::shared_ptr<const Mesh>& asset) const {
    auto it = assetMeshes_.find(asset.get());
    return it != assetMeshes_.end() && it->second.source.lock() == asset;
}

const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const std::shared_ptr<const Mesh>& asset) {
    auto it = assetMeshes_.find(asset.get());
    // A mesh freed and another made at the same address must not find the old copy.
    if (it != assetMeshes_.end() && it->second.source.lock() == asset) return it->second.gpu;
    if (it != assetMeshes_.end()) assetMeshes_.erase(it);
    const Mesh& m = *asset;
    const std::size_t shapes = std::min<std::size_t>(m.blendShapes.size(), kMaxBlendShapes);
    // Interleaved: position, normal, uv, colour, joints, weights, then per shape its offsets.
    const std::size_t stride = 3 + 3 + 2 + 4 + 4 + 4 + 6 * shapes;
    std::vector<float> data;
    data.reserve(m.vertices.size() * stride);
    for (std::size_t v = 0; v < m.vertices.size(); ++v) {
        const Vector3 p = m.vertices[v];
        const Vector3 n = v < m.normals.size() ? m.normals[v] : Vector3::up();
        const Vector2 t = v < m.uv.size() ? m.uv[v] : Vector2{0, 0};
        const Color c = v < m.colors.size() ? m.colors[v] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        BoneWeight bw;
        if (v < m.boneWeights.size()) bw = m.boneWeights[v];
        for (std::size_t k = 0; k < 4; ++k) data.push_back(static_cast<float>(bw.index[k]));
        for (std::size_t k = 0; k < 4; ++k) data.push_back(bw.weight[k]);
        for (std::size_t s = 0; s < shapes; ++s) {
            const MeshBlendShape& shape = m.blendShapes[s];
            const Vector3 dp = v < shape.deltaVertices.size() ? shape.deltaVertices[v] : Vector3::zero();
            const Vector3 dn = v < shape.deltaNormals.size() ? shape.deltaNormals[v] : Vector3::zero();
            data.insert(data.end(), {dp.x, dp.y, dp.z, dn.x, dn.y, dn.z});
        }
    }
    AssetMesh entry;
    entry.source = asset;
    GpuMesh& mesh = entry.gpu;
    mesh.vao = MakeGlVertexArray();
    mesh.vbo = MakeGlBuffer();
    mesh.ibo = MakeGlBuffer();
    glBindVertexArray(mesh.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)),
                 m.triangles.data(), GL_STATIC_DRAW);
    const auto bytes = static_cast<GLsizei>(stride * sizeof(float));
    std::size_t offset = 0;
    auto attribute = [&](GLuint location, GLint size) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, bytes,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(size);
    };
    attribute(0, 3);
    attribute(1, 3);
    attribute(2, 2);
    attribute(3, 4);
    attribute(4, 4);
    attribute(5, 4);
    for (std::size_t s = 0; s < shapes; ++s) {
        attribute(static_cast<GLuint>(6 + 2 * s), 3);
        attribute(static_cast<GLuint>(7 + 2 * s), 3);
    }
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(m.triangles.size());
    mesh.colors = !m.colors.empty();
    gpuBytes_ += data.size() * sizeof(float) + m.triangles.size() * sizeof(uint32_t);
    // The window's meshes are never uploaded again (the cache keeps them while they live), and
    // nothing else reads their vertices: the CPU copy goes. The loader made them mutable; only
    // the model's shared handle is const.
    if (m.dropAfterUpload) {
        const_cast<Mesh&>(m).DropVertexData();
        freedVertices_ = true;
    }
    return assetMeshes_.emplace(asset.get(), std::move(entry)).first->second.gpu;
}

SceneLighting SceneRenderer::LightingFor(Runtime& runtime) const {
    SceneLighting l;
    if (const RenderSettings* settings = runtime.Find<RenderSettings>()) {
        l.sunDirection = settings->sunDirection;
        l.ambientUp = settings->ambientLight;
    }
    // The sky tints the fill light and the rim a little, so a figure sits in its sky without
    // losing its own colours.
    const Color neutral{0.46f, 0.46f, 0.48f, 1.0f};
    l.ambientUp = Color::Lerp(neutral, Color::Lerp(l.ambientUp, skyTop_, 0.5f), 0.3f);
    l.ambientDown = Color::Lerp(Color{0.3f, 0.27f, 0.25f, 1.0f}, skyBottom_, 0.15f);
    l.rimColor = Color::Lerp(skyTop_, Color::white(), 0.5f);
    l.fogColor = skyBottom_;
    return l;
}

bool BoxHiddenBehind(const glm::mat4& viewProj, const glm::vec3& boxMin, const glm::vec3& boxMax, int width,
                     int height, const std::vector<Rect>& hidden, float margin) {
    if (hidden.empty()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p =
            viewProj * glm::vec4(corner & 1 ? boxMax.x : boxMin.x, corner & 2 ? boxMax.y : boxMin.y,
                                 corner & 4 ? boxMax.z : boxMin.z, 1.0f);
        if (!(p.w > 1e-6f)) return false;
        const float sx = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float sy = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height);
        x0 = std::min(x0, sx);
        x1 = std::max(x1, sx);
        y0 = std::min(y0, sy);
        y1 = std::max(y1, sy);
    }
    x0 -= margin;
    y0 -= margin;
    x1 += margin;
    y1 += margin;
    return std::any_of(hidden.begin(), hidden.end(), [&](const Rect& r) {
        return x0 >= r.x && y0 >= r.y && x1 <= r.x + r.width && y1 <= r.y + r.height;
    });
}

void SceneRenderer::Draw(Runtime& runtime, const Camera& camera, int width, int height, GLuint target,
                         const std::vector<Rect>& hidden) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(skyBottom_.r, skyBottom_.g, skyBottom_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(runtime, width, height, target);

    std::vector<DrawPiece> pieces;
    for (Renderer* r : runtime.scene().FindObjectsOfType<Renderer>())
        AppendPieces(*r, glm::mat4(1.0f), pieces);
    AddScenery(runtime, pieces);

    // The camera's planes span a first dumbbell and a planet-sized body at once, far more than
    // a depth buffer resolves: draw with planes fitted around what is in front of the camera.
    Camera view = camera;
    float nearest = camera.farClipPlane;
    float farthest = camera.nearClipPlane;
    const Vector3 forward = camera.forward();
    for (const DrawPiece& p : pieces) {
        // The piece's box: centre depth plus and minus its reach.
        const glm::vec3 centre = (p.boxMin + p.boxMax) * 0.5f;
        const float reach = 0.5f * glm::length(p.boxMax - p.boxMin);
        const float depth = Vector3::Dot(Vector3{centre.x, centre.y, centre.z} - camera.position, forward);
        nearest = std::min(nearest, depth - reach);
        farthest = std::max(farthest, depth + reach);
    }
    if (farthest > nearest) {
        view.nearClipPlane = std::clamp(nearest * 0.9f, camera.nearClipPlane, camera.farClipPlane);
        // Keep the ratio within what 24 bits of depth tell apart comfortably.
        view.nearClipPlane = std::max(view.nearClipPlane, farthest / 20000.0f);
        view.farClipPlane = std::clamp(farthest * 1.1f, view.nearClipPlane * 2.0f, camera.farClipPlane);
    }

    SceneLighting lighting = LightingFor(runtime);
    // Fog only reaches what is far behind the character, so the planet fades into the sky.
    lighting.fogStart = std::max(view.farClipPlane * 0.45f, 1.0f);
    lighting.fogEnd = view.farClipPlane * 1.2f;
    for (DrawPiece& p : pieces) {
        const glm::vec3 c = (p.boxMin + p.boxMax) * 0.5f;
        p.depth = Vector3::Dot(Vector3{c.x, c.y, c.z} - camera.position, forward);
    }
    // What the interface covers wholly is not drawn (on a software rasteriser the character
    // behind a page costs most of the frame). The depth planes above were fitted to every
    // piece, so what is drawn keeps its depths; the margin keeps the edge smoothing's reach
    // (a few pixels) and the boxes' slack away from the covered rects' edges.
    if (!hidden.empty()) {
        constexpr float kMargin = 16.0f;
        const glm::mat4 viewProj = ToGlm(view.ProjectionMatrix() * view.ViewMatrix());
        std::erase_if(pieces, [&](const DrawPiece& p) {
            return BoxHiddenBehind(viewProj, p.boxMin, p.boxMax, width, height, hidden, kMargin);
        });
    }
    DrawPieces(view, pieces, lighting);
    // Shadows go over what is drawn, tested against its depth and writing none: they darken the
    // floor where it shows and vanish behind the figure that casts them.
    DrawShadows(runtime, view);
}

void SceneRenderer::DrawSky(Runtime& runtime, int width, int height, GLuint target) {
    const RenderSettings* settings = runtime.Find<RenderSettings>();
    const Material* sky = settings ? settings->skybox.get() : nullptr;
    std::shared_ptr<Texture2D> ramp = sky ? sky->GetTexture("_Ramp") : nullptr;
    std::shared_ptr<Texture2D> ramp2 = sky ? sky->GetTexture("_Ramp2") : nullptr;
    const float lerp = sky ? std::clamp(sky->GetFloat("_Lerp"), 0.0f, 1.0f) : 0.0f;
    const Color fallback = settings ? settings->ambientLight : Color{0.55f, 0.75f, 0.95f, 1.0f};
    skyTop_ = Color::Lerp(RampAt(ramp, 1.0f, fallback), RampAt(ramp2, 1.0f, fallback), lerp);
    skyBottom_ = Color::Lerp(RampAt(ramp, 0.0f, fallback), RampAt(ramp2, 0.0f, fallback), lerp);
    const GLuint rampTex = textures_.Get(ramp);
    const GLuint ramp2Tex = textures_.Get(ramp2);

    GLint drawFramebuffer = 0;
    if (target) {
        const SkyKey key{
            rampTex, ramp2Tex, ramp ? ramp->version() : 0, ramp2 ? ramp2->version() : 0, lerp, fallback,
            width,   height};
        if (skyKey_ == key && skyPicture_.valid()) {
            CopySky(target, width, height);
            return;
        }
        // Drawn once into the kept picture, then copied like the frames after it.
        if (!skyPicture_.Resize(width, height, 0, false)) {
            target = 0;
        } else {
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
            skyPicture_.BindForDrawing();
            skyKey_ = key;
        }
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, rampTex);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, ramp2Tex);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(sky_.Uniform("uRamp"), 0);
    glUniform1i(sky_.Uniform("uRamp2"), 1);
    glUniform1i(sky_.Uniform("uHasRamp"), rampTex != 0);
    glUniform1i(sky_.Uniform("uHasRamp2"), ramp2Tex != 0);
    glUniform3f(sky_.Uniform("uFallback"), fallback.r, fallback.g, fallback.b);
    glUniform1f(sky_.Uniform("uLerp"), lerp);
    glBindVertexArray(emptyVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (target) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        glViewport(0, 0, width, height);
        CopySky(target, width, height);
    }
}

// Without copy_image (WebGL) the blit writes TARGET through the bound draw framebuffer.
void SceneRenderer::CopySky([[maybe_unused]] GLuint target, int width, int height) {
#if !defined(__EMSCRIPTEN__)
    static const bool copyImage = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
    if (copyImage) {
        // A plain copy of the texels: on a software rasteriser a memory copy, no pass at all.
        glCopyImageSubData(skyPicture_.texture(), GL_TEXTURE_2D, 0, 0, 0, 0, target, GL_TEXTURE_2D, 0, 0, 0,
                           0, width, height, 1);
        return;
    }
#endif
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, skyPicture_.resolvedFramebuffer());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
}

namespace {

// The world box of the unit box through MODEL.
void UnitBox(const glm::mat4& model, DrawPiece& piece) {
    piece.boxMin = glm::vec3(1e30f);
    piece.boxMax = glm::vec3(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = model * glm::vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                              corner & 4 ? 0.5f : -0.5f, 1.0f);
        piece.boxMin = glm::min(piece.boxMin, glm::vec3(p));
        piece.boxMax = glm::max(piece.boxMax, glm::vec3(p));
    }
}

}  // namespace

int SceneRenderer::AppendPieces(Renderer& r, const glm::mat4& place, std::vector<DrawPiece>& out) {
    if (!r.enabled()) return 0;
    const std::string* mesh = nullptr;
    std::shared_ptr<const Mesh> asset;
    const SkinnedMeshRenderer* skinned = nullptr;
    Color color = Color::white();
    if (auto* m = dynamic_cast<MeshRenderer*>(&r)) {
        mesh = &m->mesh;
        asset = m->sharedMesh;
        color = m->drawColor();
    } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        mesh = &s->mesh;
        asset = s->sharedMesh;
        skinned = s;
        color = s->drawColor();
    } else {
        return 0;
    }
    const Material* material = MainMaterial(r);
    if (material && material->shader == "Sky") return 0;
    if (!asset) {
        if (color.a <= 0.0f) return 0;
        DrawPiece piece;
        piece.mesh = mesh;
        piece.color = color;
        piece.texture = material ? textures_.Get(material->mainTexture) : 0;
        piece.model = place * ToGlm(r.transform().localToWorldMatrix() * Matrix4x4::Scale(r.shapeScale()));
        UnitBox(piece.model, piece);
        out.push_back(piece);
        return 1;
    }
    // A mesh whose vertices went after their upload draws from its GPU copy.
    if (asset->triangles.empty() && !Uploaded(asset)) return 0;
    // A loaded mesh: one piece per sub-mesh, all sharing the renderer's joints and shapes.
    DrawPiece shared;
    shared.asset = asset;
    shared.model = place * ToGlm(r.transform().localToWorldMatrix());
    if (skinned) {
        const std::vector<float> fractions = skinned->ShapeFractions();
        for (std::size_t i = 0; i < fractions.size() && i < 4; ++i)
            shared.shapeWeights[static_cast<int>(i)] = fractions[i];
        if (skinned->skinnedDraw()) {
            auto joints = std::make_shared<std::vector<glm::mat4>>();
            for (const Matrix4x4& m : skinned->SkinMatrices()) joints->push_back(place * ToGlm(m));
            shared.joints = std::move(joints);
        }
    }
    const Bounds world = r.worldBounds();
    if (place == glm::mat4(1.0f)) {
        shared.boxMin = Vec(world.min());
        shared.boxMax = Vec(world.max());
    } else {
        UnitBox(place * glm::translate(glm::mat4(1.0f), Vec(world.center)) *
                    glm::scale(glm::mat4(1.0f), Vec(world.size)),
                shared);
    }
    int added = 0;
    for (std::size_t sub = 0; sub < asset->subMeshes.size(); ++sub) {
        const Material* slot = sub < r.sharedMaterials.size() && r.sharedMaterials[sub]
                                   ? r.sharedMaterials[sub].get()
                                   : material;
        Color c = slot ? slot->color : Color::white();
        if (auto* m = dynamic_cast<MeshRenderer*>(&r)) c = c * m->color;
        if (skinned) c = c * skinned->color;
        if (c.a <= 0.0f || asset->subMeshes[sub].indexCount == 0) continue;
        DrawPiece piece = shared;
        piece.subMesh = static_cast<int>(sub);
        piece.color = c;
        piece.texture = slot ? textures_.Get(slot->mainTexture) : 0;
        out.push_back(std::move(piece));
        ++added;
    }
    return added;
}

void SceneRenderer::UseLit(const Camera& camera, const SceneLighting& lighting) {
    const glm::mat4 viewProj = ToGlm(camera.ProjectionMatrix() * camera.ViewMatrix());
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const Vector3 toSun = (-lighting.sunDirection).Normalized();
    glUniform3fv(lit_.Uniform("uToSun"), 1, glm::value_ptr(Vec(toSun)));
    glUniform3fv(lit_.Uniform("uSunColor"), 1, glm::value_ptr(Vec(lighting.sunColor)));
    glUniform3fv(lit_.Uniform("uAmbientUp"), 1, glm::value_ptr(Vec(lighting.ambientUp)));
    glUniform3fv(lit_.Uniform("uAmbientDown"), 1, glm::value_ptr(Vec(lighting.ambientDown)));
    glUniform3fv(lit_.Uniform("uRimColor"), 1, glm::value_ptr(Vec(lighting.rimColor)));
    glUniform3fv(lit_.Uniform("uCamera"), 1, glm::value_ptr(Vec(camera.position)));
    glUniform3fv(lit_.Uniform("uFogColor"), 1, glm::value_ptr(Vec(lighting.fogColor)));
    glUniform2f(lit_.Uniform("uFog"), lighting.fogStart, lighting.fogEnd);
    glUniform1i(lit_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::DrawPieces(const Camera& camera, const std::vector<DrawPiece>& pieces,
                               const SceneLighting& lighting) {
    if (pieces.empty()) return;
    std::vector<DrawPiece> opaque;
    std::vector<DrawPiece> blended;
    for (const DrawPiece& p : pieces) (p.color.a < 0.999f ? blended : opaque).push_back(p);
    std::sort(blended.begin(), blended.end(),
              [](const DrawPiece& a, const DrawPiece& b) { return a.depth > b.depth; });
    // Pieces of one kind in a row share their mesh binding.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawPiece& a, const DrawPiece& b) {
        if (a.asset != b.asset) return a.asset < b.asset;
        return a.mesh && b.mesh && *a.mesh < *b.mesh;
    });

    UseLit(camera, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Nothing is culled and both sides are lit (the normal flips for back faces), so open
    // shapes and mirrored transforms draw right. The view matrix mirrors Z (the scene is
    // left-handed), which turns our outward, counter-clockwise faces clockwise on screen.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    const std::string* bound = nullptr;
    const Mesh* boundAsset = nullptr;
    const GpuMesh* mesh = nullptr;
    auto draw = [&](const DrawPiece& p) {
        if (p.asset) {
            if (boundAsset != p.asset.get()) {
                mesh = &MeshFor(p.asset);
                glBindVertexArray(mesh->vao.id());
                boundAsset = p.asset.get();
                bound = nullptr;
            }
        } else if (boundAsset || (bound != p.mesh && (!bound || *bound != *p.mesh))) {
            mesh = &MeshFor(*p.mesh);
            glBindVertexArray(mesh->vao.id());
            bound = p.mesh;
            boundAsset = nullptr;
        }
        const bool skinned = p.joints && !p.joints->empty();
        glUniform1i(lit_.Uniform("uSkinned"), skinned ? 1 : 0);
        if (skinned) {
            glUniformMatrix4fv(lit_.Uniform("uJoints"),
                               static_cast<GLsizei>(std::min<std::size_t>(p.joints->size(), kMaxSkinJoints)),
                               GL_FALSE, glm::value_ptr(p.joints->front()));
        }
        glUniform4fv(lit_.Uniform("uShapeWeights"), 1, glm::value_ptr(p.shapeWeights));
        glUniform1i(lit_.Uniform("uHasColors"), p.asset && mesh->colors ? 1 : 0);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.model)));
        glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(p.model));
        glUniformMatrix3fv(lit_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(lit_.Uniform("uColor"), p.color.r, p.color.g, p.color.b, p.color.a);
        glUniform1i(lit_.Uniform("uHasTex"), p.texture != 0);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        if (p.asset) {
            const SubMesh& sub = p.asset->subMeshes[static_cast<std::size_t>(p.subMesh)];
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(uint32_t)));
        } else {
            glDrawElements(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr);
        }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawPiece& p : opaque) draw(p);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const DrawPiece& p : blended) draw(p);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFrontFace(GL_CCW);
#if defined(__GLIBC__)
    // The freed vertex lists lie amid the heap (the assets' loading thread's arena, mostly),
    // where the allocator would keep their pages: handed back once for all this draw freed.
    if (freedVertices_) malloc_trim(0);
#endif
    freedVertices_ = false;
}

void SceneRenderer::DrawShadows(Runtime& runtime, const Camera& camera) {
    // A character is whatever carries skinned meshes: its blob sits at its root's feet, as wide
    // as its meshes spread across the floor.
    struct Blob {
        Vector3 centre;
        float radius;
    };
    std::vector<Blob> blobs;
    std::vector<const Transform*> roots;
    for (SkinnedMeshRenderer* s : runtime.scene().FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!s->enabled()) continue;
        const Transform* root = &s->transform();
        while (root->parent()) root = root->parent();
        if (std::find(roots.begin(), roots.end(), root) != roots.end()) continue;
        roots.push_back(root);
    }
    for (const Transform* root : roots) {
        Bounds box;
        bool any = false;
        for (SkinnedMeshRenderer* s : root->gameObject().GetComponentsInChildren<SkinnedMeshRenderer>()) {
            if (!s->enabled()) continue;
            Bounds b = s->worldBounds();
            if (!any) {
                box = b;
                any = true;
            } else {
                box.Encapsulate(b);
            }
        }
        if (!any) continue;
        // The feet: the bottom of the figure, or the root when the figure floats above it.
        const float floor = std::min(box.min().y, root->position().y);
        const float radius = std::max(box.extents().x, box.extents().z) * 1.25f;
        blobs.push_back({{box.center.x, floor + 0.002f * std::max(radius, 0.1f), box.center.z}, radius});
    }
    if (blobs.empty()) return;
    const glm::mat4 viewProj = ToGlm(camera.ProjectionMatrix() * camera.ViewMatrix());
    blob_.Use();
    glUniformMatrix4fv(blob_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform4f(blob_.Uniform("uColor"), 0.05f, 0.04f, 0.08f, 0.55f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-4.0f, -4.0f);
    const GpuMesh& disc = MeshFor("disc");
    glBindVertexArray(disc.vao.id());
    for (const Blob& b : blobs) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), Vec(b.centre)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(b.radius * 2.0f, 1.0f, b.radius * 2.0f));
        glUniformMatrix4fv(blob_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(blob_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
        glDrawElements(GL_TRIANGLES, disc.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::AddScenery(Runtime& runtime, std::vector<DrawPiece>& pieces) {
    // The level's scenery objects may come as bare transforms: then we furnish them, a gym
    // floor for the level and a planet for the earth, placed and scaled by their transforms.
    struct Furnish {
        const char* mesh;
        glm::vec3 position;
        glm::vec3 size;
        Color color;
    };
    static const std::vector<Furnish> kGym = {
        {"cylinder", {0, -0.25f, 0}, {9.0f, 0.5f, 9.0f}, {0.62f, 0.45f, 0.3f, 1}},
        {"cylinder", {0, 0.0f, 0}, {5.2f, 0.04f, 5.2f}, {0.2f, 0.22f, 0.28f, 1}},
        {"torus", {0, 0.02f, 0}, {5.3f, 0.3f, 5.3f}, {0.95f, 0.55f, 0.15f, 1}},
        {"cube", {0, 0.55f, -3.4f}, {2.6f, 0.12f, 0.6f}, {0.25f, 0.27f, 0.32f, 1}},
    };
    static const std::vector<Furnish> kEarth = {
        {"sphere", {0, 0, 0}, {1, 1, 1}, {0.2f, 0.45f, 0.85f, 1}},
        {"sphere", {0, 0, 0}, {1.01f, 0.7f, 1.01f}, {0.3f, 0.62f, 0.3f, 1}},
    };
    if (sceneryMeshes_.empty()) {
        for (const auto* list : {&kGym, &kEarth}) {
            for (const Furnish& f : *list) sceneryMeshes_.emplace_back(f.mesh);
        }
    }
    std::size_t slot = 0;
    auto furnish = [&](const char* name, const std::vector<Furnish>& list) {
        GameObject* object = runtime.scene().Find(name);
        const bool bare = object && object->activeInHierarchy() && !HasRenderers(object->transform());
        for (const Furnish& f : list) {
            const std::string* mesh = &sceneryMeshes_[slot++];
            if (!bare) continue;
            DrawPiece p;
            p.mesh = mesh;
            p.color = f.color;
            p.model = ToGlm(object->transform().localToWorldMatrix()) *
                      glm::translate(glm::mat4(1.0f), f.position) * glm::scale(glm::mat4(1.0f), f.size);
            pieces.push_back(p);
        }
    };
    furnish("LevelEnvironment", kGym);
    furnish("Earth", kEarth);
}

namespace {
// A world label's largest size, as shares of the view: its height, and the width a long name
// may take.
constexpr float kLabelHeightShare = 0.06f;
constexpr float kLabelWidthShare = 0.9f;
// The room a label keeps from the view's sides, as a share of its width.
constexpr float kLabelSideMargin = 0.02f;
}  // namespace

void SceneRenderer::DrawLabels(Runtime& runtime, const Camera& camera, Painter2D& painter) {
    const float focal = 1.0f / std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    for (TextMesh* label : runtime.scene().FindObjectsOfType<TextMesh>()) {
        if (!label->enabled() || label->text.empty()) continue;
        const Vector3 screen = camera.WorldToScreenPoint(label->transform().position());
        if (screen.z <= camera.nearClipPlane) continue;
        // World height of a line, through the perspective, in pixels.
        const float worldHeight = label->characterSize * label->transform().lossyScale().y;
        const float pixels = worldHeight * focal * static_cast<float>(camera.pixelHeight) * 0.5f / screen.z;
        if (pixels < 4.0f) continue;
        TextStyle style;
        style.face = 1 < painter.fonts().faceCount() ? 1 : 0;
        // A label is read, not looked at: zooming in grows it only to a modest size, and a long
        // name shrinks to fit the view's width rather than run off both sides.
        const float view = static_cast<float>(camera.pixelWidth);
        const float atBase =
            painter.fonts().Measure(style.face, label->text, {.size = FontAtlas::kBaseSize}).x;
        const float fits = atBase > 0 ? kLabelWidthShare * view * FontAtlas::kBaseSize / atBase : pixels;
        style.size = std::min({pixels, static_cast<float>(camera.pixelHeight) * kLabelHeightShare, fits});
        if (style.size < 4.0f) continue;
        style.color = label->color;
        style.outlineColor = label->outlineColor;
        style.outlineWidth = std::max(1.5f, style.size * 0.09f);
        // The line stands on its point rather than centred on it: whatever sits below the point
        // (a head, the height marker at its top) stays clear at any size.
        style.alignY = TextAlignY::Bottom;
        const float top = label->topClearance * static_cast<float>(camera.pixelHeight);
        const float y = std::max(static_cast<float>(camera.pixelHeight) - screen.y, top + style.size * 1.3f);
        // A head near the view's side (the versus opponent's) keeps its whole name in view: the
        // line moves inwards as far as it must.
        const float half =
            0.5f * atBase * style.size / FontAtlas::kBaseSize + style.outlineWidth + kLabelSideMargin * view;
        const float x = 2 * half < view ? std::clamp(screen.x, half, view - half) : screen.x;
        painter.Text(label->text, {x - view, y - style.size * 1.3f, 2 * view, style.size * 1.3f}, style);
    }
}

}  // namespace bq
