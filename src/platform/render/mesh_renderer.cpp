/*
 * Tints the main material's colour; without a material the tint stands alone.
 */
#include "platform/render/mesh_renderer.h"

namespace bq {

Color MeshRenderer::drawColor() const {
    const std::shared_ptr<Material> main = sharedMaterial();
    return main ? main->color * color : color;
}

}  // namespace bq
