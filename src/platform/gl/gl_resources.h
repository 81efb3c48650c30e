#pragma once
// Small owners of OpenGL objects, so every program, buffer, texture and framebuffer of the
// renderer is released exactly once, while its context is current.

#include "platform/gl/gl_api.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace bq {

// A GL object name with a deleter: moves, never copies.
template <void (*Delete)(GLuint)>
class GlName {
  public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Reset(); }

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ != 0) Delete(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

void GlDeleteBuffer(GLuint id);
void GlDeleteVertexArray(GLuint id);
void GlDeleteTexture(GLuint id);
void GlDeleteFramebuffer(GLuint id);
void GlDeleteRenderbuffer(GLuint id);
void GlDeleteProgram(GLuint id);

using GlBuffer = GlName<GlDeleteBuffer>;
using GlVertexArray = GlName<GlDeleteVertexArray>;
using GlTexture = GlName<GlDeleteTexture>;
using GlFramebufferName = GlName<GlDeleteFramebuffer>;
using GlRenderbuffer = GlName<GlDeleteRenderbuffer>;

GlBuffer MakeGlBuffer();
GlVertexArray MakeGlVertexArray();
GlTexture MakeGlTexture();

// A linked vertex + fragment program with its uniform locations looked up once by name. A
// program that fails to compile logs its info log and stays empty; drawing with it does nothing.
class GlProgram {
  public:
    GlProgram() = default;
    // NAME labels log lines.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    bool valid() const { return static_cast<bool>(program_); }
    void Use() const { glUseProgram(program_.id()); }
    // -1 for a uniform the program does not have (GL ignores writes to -1).
    GLint Uniform(const char* name);

  private:
    GlName<GlDeleteProgram> program_;
    std::unordered_map<std::string, GLint> uniforms_;
};

// One triangle over the whole target, its fragment stage reading a texture as uSource (unit 0)
// and given vUv, 0 to 1 across the target: the body of the surface copy, the edge smoothing and
// the multisample resolve pass.
class FullScreenPass {
  public:
    FullScreenPass() = default;
    FullScreenPass(std::string_view name, std::string_view fragmentSource);

    bool valid() const { return program_.valid(); }
    // No depth test, blending or scissor, the viewport WIDTH x HEIGHT, the program in use: the
    // pass's own uniforms go after this.
    GlProgram& Begin(int width, int height);
    // Draws with TEXTURE, bound to TARGET, as uSource, and unbinds it.
    void Draw(GLenum target, GLuint texture);

  private:
    GlProgram program_;
    GlVertexArray vao_;
};

// A colour texture with a depth buffer to draw into: the game's surface, the 3D previews. With
// samples > 1 drawing goes into multisampled storage and Resolve() copies it into the texture.
class GlFramebuffer {
  public:
    // Resolves multisampling with a pass of our own (the samples averaged in a shader) instead
    // of a blit: on Mesa's software rasteriser the blit runs its generic blitter, whose shaders
    // cost 30-50 ms to compile the first time; the pass writes the same bytes for one small
    // shader. Desktop OpenGL only (WebGL 2 has no multisampled textures); takes effect at the
    // next Resize.
    void ResolveInAPass(bool on) { resolveInAPass_ = on && !kGlEs; }

    // False when the driver refuses the combination (logged); the framebuffer is then empty.
    // Without DEPTH it has a colour texture only (a picture drawn flat, no depth test).
    bool Resize(int width, int height, int samples, bool depth = true);
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return static_cast<bool>(resolveFbo_); }

    // Binds the framebuffer to draw into and sets the viewport to it.
    void BindForDrawing() const;
    // Makes the colour texture current (a no-op without multisampling).
    void Resolve();
    GLuint texture() const { return color_.id(); }
    GLuint drawFramebuffer() const { return msFbo_ ? msFbo_.id() : resolveFbo_.id(); }
    GLuint resolvedFramebuffer() const { return resolveFbo_.id(); }

  private:
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool hasDepth_ = true;
    GlTexture color_;
    GlRenderbuffer depth_;
    GlFramebufferName resolveFbo_;
    GlRenderbuffer msColor_;
    bool resolveInAPass_ = false;
    GlTexture msColorTexture_;    // the multisampled colour as a texture, for the pass
    FullScreenPass resolvePass_;  // made at the first pass
    GlRenderbuffer msDepth_;
    GlFramebufferName msFbo_;
};

}  // namespace bq
