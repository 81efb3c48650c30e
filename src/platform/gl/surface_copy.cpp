#include "platform/gl/surface_copy.h"

namespace bq {

namespace {

// Pixel centres land on whole texels: no filtering, no rounding, the bytes as they are.
constexpr const char* kFragment = R"(
uniform sampler2D uSource;
out vec4 outColor;
void main() {
    outColor = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

SurfaceCopy::SurfaceCopy() : pass_("surface copy", kFragment) {}

void SurfaceCopy::Apply(GLuint source, int width, int height) {
    if (!pass_.valid()) return;
    pass_.Begin(width, height);
    pass_.Draw(GL_TEXTURE_2D, source);
}

}  // namespace bq
