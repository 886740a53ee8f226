/*
 * Keeps a material's properties in separate maps by kind of value, and works out the colour it is
 * drawn with. Setters add or overwrite an entry; getters give a neutral default for one never set,
 * such as white or a scale of 1, without storing it. HasProperty therefore tells an unset property
 * from one set to its default.
 */
#include "engine/Material.hpp"

namespace engine {

namespace {
// T comes from the fallback alone, so a null texture has to be passed as a typed pointer: a bare
// nullptr would make the result type nullptr_t.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

Color Material::GetColor(std::string_view property) const {
    return Lookup(colors_, property, Color::White());
}
void Material::SetColor(std::string_view property, const Color& color) {
    colors_[std::string(property)] = color;
}
float Material::GetFloat(std::string_view property) const {
    return Lookup(floats_, property, 0.0f);
}
void Material::SetFloat(std::string_view property, float value) {
    floats_[std::string(property)] = value;
}
Texture* Material::GetTexture(std::string_view property) const {
    return Lookup(textures_, property, static_cast<Texture*>(nullptr));
}
void Material::SetTexture(std::string_view property, Texture* texture) {
    textures_[std::string(property)] = texture;
}
Vec2 Material::GetTextureOffset(std::string_view property) const {
    return Lookup(offsets_, property, Vec2(0, 0));
}
void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
    offsets_[std::string(property)] = offset;
}
Vec2 Material::GetTextureScale(std::string_view property) const {
    return Lookup(scales_, property, Vec2(1, 1));
}
void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
    scales_[std::string(property)] = scale;
}
Color Material::drawnColor() const {
    const Color c = color();
    const Color t = GetColor("_TintColor");
    // A lit shader is opaque whatever its tint: a suit given back its solid shader after a see-through
    // one keeps the see-through tint's alpha, and must not keep the look.
    float alpha = lit_ ? c.a : c.a * t.a;
    // Only a blending shader heeds "_Alpha", and only once it is set: going through GetFloat would
    // read a missing one as 0 and make the material invisible.
    if (blends_)
        if (auto it = floats_.find("_Alpha"); it != floats_.end()) alpha *= Mathf::Clamp01(it->second);
    return {c.r * t.r, c.g * t.g, c.b * t.b, alpha};
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
           offsets_.count(property) || scales_.count(property);
}

}  // namespace engine
