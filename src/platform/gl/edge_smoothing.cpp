/*
 * Softens edges by comparing a pixel's brightness with its four diagonal neighbours and averaging
 * samples along the edge, all in one fragment shader. The constructor hands the shader text to the
 * pass; Apply then begins the pass, sets the texel size and draws, in that order.
 */
#include "platform/gl/edge_smoothing.h"

namespace bq {

namespace {

// The blur direction runs across the brightness gradient. With both upper samples 1 and both lower
// ones 0, dir is (-2, 0), reduce 0.0625 and scale 16, so -32 is clamped to -8 texels. If the wider
// average b leaves the neighbourhood's brightness range, it has crossed another edge and the
// narrower a is used.
constexpr const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 outColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
void main() {
    vec3 nw = texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb;
    vec3 m = texture(uSource, vUv).rgb;
    float lNw = dot(nw, kLuma);
    float lNe = dot(ne, kLuma);
    float lSw = dot(sw, kLuma);
    float lSe = dot(se, kLuma);
    float lM = dot(m, kLuma);
    float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
    float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
    // Flat areas keep their pixel: only edges are worth the extra samples.
    if (lMax - lMin < max(0.04, lMax * 0.1)) {
        outColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
    float reduce = max((lNw + lNe + lSw + lSe) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
    vec3 a = 0.5 * (texture(uSource, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uSource, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSource, vUv - dir * 0.5).rgb + texture(uSource, vUv + dir * 0.5).rgb);
    float lB = dot(b, kLuma);
    outColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace

EdgeSmoothing::EdgeSmoothing() : pass_("edge smoothing", kFragment) {}

void EdgeSmoothing::Apply(GLuint source, int width, int height) {
    if (!pass_.valid()) return;
    GlProgram& program = pass_.Begin(width, height);
    // glUniform2f writes to the program in use, so this has to follow Begin.
    glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    pass_.Draw(GL_TEXTURE_2D, source);
}

}  // namespace bq
