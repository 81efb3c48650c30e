/*
 * Stores and looks up shader parameters by name. Every kind of value has its own map, and the
 * setters and getters share two templates: one inserts or overwrites, the other returns the stored
 * value or a fallback. The colour "_Color" and the texture "_MainTex" bypass the maps and use the
 * public fields, so both routes see the same value.
 */
#include "platform/math/material.h"

namespace bq {

namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

template <class Map, class V>
void Put(Map& map, std::string_view key, V value) {
    auto it = map.find(key);
    if (it == map.end()) {
        // The owning std::string is built only for a new key; overwriting an existing one
        // allocates no key, because the maps compare string_view directly through std::less<>.
        map.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

template <class Map>
auto Find(const Map& map, std::string_view key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    if (property == kMainTex) {
        mainTexture = std::move(texture);
        return;
    }
    // A null texture is stored like any other, so HasProperty then reports true although
    // GetTexture returns nullptr.
    Put(textures_, property, std::move(texture));
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    if (property == kMainTex) return mainTexture;
    return Find(textures_, property, nullptr);
}

void Material::SetFloat(std::string_view property, float value) {
    Put(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    return Find(floats_, property, 0.0f);
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kColor) {
        color = value;
        return;
    }
    Put(colors_, property, value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    return Find(colors_, property, Color::clear());
}

void Material::SetVector(std::string_view property, Vector4 value) {
    Put(vectors_, property, value);
}

Vector4 Material::GetVector(std::string_view property) const {
    return Find(vectors_, property, Vector4::zero());
}

bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kMainTex || textures_.contains(property) ||
           floats_.contains(property) || colors_.contains(property) || vectors_.contains(property);
}

}  // namespace bq
