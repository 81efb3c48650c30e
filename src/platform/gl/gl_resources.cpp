/*
 * Builds the GL objects the renderer draws with and hands them to GlName owners, which delete them
 * when reset, reassigned or destroyed. Shader bodies get the target's preamble, are compiled and
 * linked, and end up in a GlProgram that stays empty on failure. GlFramebuffer::Resize sets up
 * storage, BindForDrawing selects where drawing lands, and Resolve brings multisampled colour into
 * the plain texture, by a FullScreenPass or a blit. Resize must come first, and a GL context must
 * be current throughout, destruction included.
 */
#include "platform/gl/gl_resources.h"

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "gl";

// The target's version line and precisions, then the body. A body that still starts with a
// version line of its own has it replaced, so a shader is written once for every target.
std::string WithPreamble(std::string_view source) {
    const std::size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && source.substr(start).starts_with("#version")) {
        const std::size_t end = source.find('\n', start);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    std::string text(GlslPreamble());
    text.append(source);
    return text;
}

// Returns 0 after logging when compilation fails, with the shader object already deleted.
// Otherwise the caller owns the returned shader and must delete it.
GLuint Compile(std::string_view program, GLenum type, std::string_view body) {
    GLuint shader = glCreateShader(type);
    const std::string source = WithPreamble(body);
    const char* text = source.data();
    // The length is passed explicitly, so GL does not look for a terminator. GL copies the text
    // during glShaderSource, which lets the local string go when this function returns.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
        // At least one byte is allocated, so the buffer is usable even when the driver reports an
        // empty log.
        std::string log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        Log::Error(kModule, std::string(program) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// These wrappers give GlName a function to take as its template argument, so the deleter is part
// of the type and takes no room in the object. GlName calls them for nonzero names only.
void GlDeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void GlDeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void GlDeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void GlDeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void GlDeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
void GlDeleteProgram(GLuint id) {
    glDeleteProgram(id);
}

// glGen* only reserves a name; the object itself comes into being when the name is first bound.
// The owner takes the name at once, so an early return cannot leak it.
GlBuffer MakeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

GlVertexArray MakeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

GlTexture MakeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this check, so one run logs the errors of both. Whichever
    // shader did compile is deleted here, and program_ stays 0.
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and lives as long as the program holds it, so
    // both can be released right after linking, whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<std::size_t>(logLength > 0 ? logLength : 1), '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        Log::Error(kModule, std::string(name) + " program does not link: " + log);
        glDeleteProgram(program);
        return;
    }
    program_ = GlName<GlDeleteProgram>(program);
}

GLint GlProgram::Uniform(const char* name) {
    // A location of -1 is cached as well, so a missing uniform costs one driver lookup, not one
    // per frame.
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = program_ ? glGetUniformLocation(program_.id(), name) : -1;
    uniforms_.emplace(name, location);
    return location;
}

bool GlFramebuffer::Resize(int width, int height, int samples, bool depth) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // One sample is the same as none: requests of 1, 0 or below all become 0, which keeps the
    // comparison below from rebuilding for them.
    if (samples < 2) samples = 0;
    if (valid() && width == width_ && height == height_ && samples == samples_ && depth == hasDepth_)
        return true;
    width_ = width;
    height_ = height;
    samples_ = samples;
    hasDepth_ = depth;
    // A rebuild makes new objects instead of resizing the old ones: earlier contents are lost and
    // texture() returns another name, so callers must fetch it again after Resize.
    color_ = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, color_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, while GL's default minifying filter expects mipmaps and
    // would leave it incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    resolveFbo_ = GlFramebufferName(fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);

    auto makeRenderbuffer = [](GLenum format, int w, int h, int s) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (s > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        }
        return GlRenderbuffer(rb);
    };

    msFbo_.Reset();
    msColor_.Reset();
    msColorTexture_.Reset();
    msDepth_.Reset();
    depth_.Reset();
    // Without multisampling, drawing goes straight into the resolve framebuffer, so the depth
    // buffer belongs there. It is attached to the framebuffer bound above, which must still be
    // bound here.
    if (samples_ == 0 && depth) {
        depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples_ > 0) {
        GLuint ms = 0;
        glGenFramebuffers(1, &ms);
        msFbo_ = GlFramebufferName(ms);
        glBindFramebuffer(GL_FRAMEBUFFER, ms);
        msDepth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, samples_);
#if !defined(__EMSCRIPTEN__)
        if (resolveInAPass_) {
            msColorTexture_ = MakeGlTexture();
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msColorTexture_.id());
            // Fixed sample locations (GL_TRUE) are required because this texture shares the
            // framebuffer with a depth renderbuffer; the sample counts of the two must match as
            // well.
            glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, width, height, GL_TRUE);
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                                   msColorTexture_.id(), 0);
        }
#endif
        // Taken when the resolve is a blit, which needs no texture to read from; WebGL builds
        // always come this way.
        if (!msColorTexture_) {
            msColor_ = makeRenderbuffer(GL_RGBA8, width, height, samples_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_.id());
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  msDepth_.id());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Multisampling is a nicety: fall back to a plain depth buffer.
            Log::Warning(kModule, "multisampled framebuffer refused; drawing without anti-aliasing");
            msFbo_.Reset();
            msColor_.Reset();
            msColorTexture_.Reset();
            msDepth_.Reset();
            samples_ = 0;
            // With msFbo_ empty, drawFramebuffer() now gives the resolve framebuffer and Resolve()
            // returns at once, so callers carry on unchanged.
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.id());
            depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width, height, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth_.id());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
        Log::Error(kModule,
                   "framebuffer " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        // Emptying resolveFbo_ makes valid() false, so the next Resize tries again even with the
        // same arguments.
        resolveFbo_.Reset();
        color_.Reset();
        depth_.Reset();
        return false;
    }
    return true;
}

void GlFramebuffer::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
    glViewport(0, 0, width_, height_);
}

namespace {

// Makes the corners from gl_VertexID, without a vertex buffer. Ids 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), hence positions (-1,-1), (3,-1) and (-1,3): one triangle that covers the
// target, with vUv running from 0 to 1 inside it.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

FullScreenPass::FullScreenPass(std::string_view name, std::string_view fragmentSource)
    : program_(name, kFullScreenVertex, fragmentSource) {
    // The vertex array stays empty, yet the core profile refuses to draw without one bound.
    vao_ = MakeGlVertexArray();
}

// The states switched off here are not restored, so later drawing that needs depth, blending or
// scissor must enable them again.
GlProgram& FullScreenPass::Begin(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    program_.Use();
    return program_;
}

// Begin must come before this, since glUniform1i writes to the program in use.
void FullScreenPass::Draw(GLenum target, GLuint texture) {
    glUniform1i(program_.Uniform("uSource"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, texture);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(target, 0);
}

#if !defined(__EMSCRIPTEN__)
namespace {

// Each pixel's samples summed in sample order, then scaled: the arithmetic of the driver's
// own resolve, so the bytes are the same.
constexpr const char* kResolveFragment = R"(
uniform sampler2DMS uSource;
uniform int uSamples;
out vec4 outColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uSource, p, i);
    outColor = sum * (1.0 / float(uSamples));
}
)";

}  // namespace
#endif

// Both ways leave framebuffer 0 bound, so callers must bind their target again afterwards. Without
// multisampling it returns before touching any binding.
void GlFramebuffer::Resolve() {
    if (!msFbo_) return;
#if !defined(__EMSCRIPTEN__)
    if (msColorTexture_ && !resolvePass_.valid()) {
        resolvePass_ = FullScreenPass("multisample resolve", kResolveFragment);
    }
    // If the pass's shader did not build, control falls through to the blit, which can read the
    // multisampled texture through msFbo_ just as well.
    if (msColorTexture_ && resolvePass_.valid()) {
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_.id());
        glUniform1i(resolvePass_.Begin(width_, height_).Uniform("uSamples"), samples_);
        resolvePass_.Draw(GL_TEXTURE_2D_MULTISAMPLE, msColorTexture_.id());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
#endif
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_.id());
    // Source and destination rectangles are identical because a multisampled blit may not scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bq
