#pragma once
// Surface settings the renderer reads: a colour, a main texture and named shader parameters.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/color.h"
#include "platform/math/texture2d.h"
#include "platform/math/vector4.h"

namespace bq {

// A material: shader name plus parameters. `color` and `mainTexture` are also reachable under
// the conventional names "_Color" and "_MainTex". Copying a material copies its parameters and
// shares its textures, as when a character gets its own copy of a shared material.
class Material {
  public:
    std::string name;
    std::string shader;  // which renderer program draws it, e.g. "Sky"; empty = the default lit one
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

    Material() = default;
    explicit Material(std::string name_, std::string shader_ = {})
        : name(std::move(name_)), shader(std::move(shader_)) {}

    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    // nullptr when the property is unset.
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // 0 when the property is unset.
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(std::string_view property, Color value);
    // Transparent black when the property is unset.
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    // True once the property has been set under any kind, and always for "_Color" and "_MainTex".
    bool HasProperty(std::string_view property) const;

    const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& textures() const {
        return textures_;
    }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }

  private:
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace bq
