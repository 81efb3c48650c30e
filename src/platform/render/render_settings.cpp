/*
 * Builds the default sky material and gives a runtime its one settings object, made by the first
 * call that finds none.
 */
#include "platform/render/render_settings.h"

#include "platform/runtime/runtime.h"

namespace bq {

RenderSettings::RenderSettings() : skybox(MakeSkyMaterial()) {}

std::shared_ptr<Material> RenderSettings::MakeSkyMaterial() {
    auto sky = std::make_shared<Material>("Sky", "Sky");
    sky->SetTexture("_Ramp", nullptr);
    sky->SetTexture("_Ramp2", nullptr);
    sky->SetFloat("_Lerp", 0.0f);
    return sky;
}

RenderSettings& RenderSettings::Of(Runtime& runtime) {
    if (RenderSettings* existing = runtime.Find<RenderSettings>()) return *existing;
    runtime.Provide(std::make_shared<RenderSettings>());
    // Looked up again so the reference is to the object the runtime holds.
    return *runtime.Find<RenderSettings>();
}

}  // namespace bq
