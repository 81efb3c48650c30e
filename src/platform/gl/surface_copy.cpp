#include "platform/gl/surface_copy.h"

namespace bq {

namespace {

constexpr const char* kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel centres land on whole texels: no filtering, no rounding, the bytes as they are.
constexpr const char* kFragment = R"(
uniform sampler2D uSource;
out vec4 outColor;
void main() {
    outColor = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

SurfaceCopy::SurfaceCopy() : program_("surface copy", kVertex, kFragment) {
    vao_ = MakeGlVertexArray();
}

void SurfaceCopy::Apply(GLuint source, int width, int height) {
    if (!program_.valid()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    program_.Use();
    glUniform1i(program_.Uniform("uSource"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace bq
