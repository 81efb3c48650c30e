#pragma once
// Scene-wide render settings the game changes at run time: the sky.

#include <memory>

#include "platform/math/color.h"
#include "platform/math/material.h"

namespace bq {

class Runtime;

// The render settings of the running game, a runtime service (runtime().Get<RenderSettings>()).
// The sky is a material with the shader "Sky" and three parameters: the textures "_Ramp" and
// "_Ramp2" (vertical colour ramps, bottom of the screen at u = 0, top at u = 1) and the float
// "_Lerp", the blend from the first ramp to the second (0 shows "_Ramp" alone, 1 "_Ramp2";
// values outside are clamped when drawn). A ramp that is not set draws as `ambientLight`.
class RenderSettings {
  public:
    RenderSettings();

    std::shared_ptr<Material> skybox;             // never null once made
    Color ambientLight{0.45f, 0.5f, 0.6f, 1.0f};  // fill light of the lit shader
    Vector3 sunDirection{-0.4f, -1.0f, 0.6f};     // direction the key light shines in

    // A fresh sky material: shader "Sky", no ramps, "_Lerp" 0.
    static std::shared_ptr<Material> MakeSkyMaterial();
    // The runtime's settings, provided on first use so every caller finds the same ones.
    static RenderSettings& Of(Runtime& runtime);
};

}  // namespace bq
