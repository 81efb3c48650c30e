#pragma once
// The OpenGL API the renderer is written against: the common ground of desktop OpenGL 3.3 core
// and OpenGL ES 3.0 (WebGL 2). Desktop builds reach it through libepoxy, the browser build
// through emscripten's GLES 3 headers. Shaders are written once, without a version line;
// GlslPreamble() is what each target puts first.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string_view>

namespace bq {

// "#version 330 core" on the desktop; "#version 300 es" with the precisions on WebGL 2.
constexpr std::string_view GlslPreamble() {
#if defined(__EMSCRIPTEN__)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

// Whether this build draws through OpenGL ES (WebGL), where a few desktop conveniences differ.
constexpr bool kGlEs =
#if defined(__EMSCRIPTEN__)
    true;
#else
    false;
#endif

}  // namespace bq
