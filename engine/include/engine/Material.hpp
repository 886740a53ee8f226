#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Color.hpp"
#include "engine/Lighting.hpp"
#include "engine/Math.hpp"

namespace engine {

class Texture;

// A shader by name with its properties by name. Copying makes an independent material (what a
// renderer does when asked for its own copy). "_Color" and "_MainTex" are the usual main properties.
class Material {
public:
    explicit Material(std::string name = {}, std::string shader = {})
        : name_(std::move(name)),
          shader_(std::move(shader)),
          lit_(IsLitShader(shader_)),
          blends_(IsBlendingShader(shader_)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) {
        shader_ = std::move(shader);
        lit_ = IsLitShader(shader_);
        blends_ = IsBlendingShader(shader_);
    }
    // Shaded by the scene's light (IsLitShader of the shader), kept with the shader.
    bool lit() const { return lit_; }
    // Mixed into what lies behind it by its alpha (IsBlendingShader of the shader).
    bool blends() const { return blends_; }

    Color GetColor(std::string_view property) const;  // white when unset
    void SetColor(std::string_view property, const Color& color);
    float GetFloat(std::string_view property) const;  // 0 when unset
    void SetFloat(std::string_view property, float value);
    Texture* GetTexture(std::string_view property) const;  // null when unset
    void SetTexture(std::string_view property, Texture* texture);
    Vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vec2& offset);
    Vec2 GetTextureScale(std::string_view property) const;  // (1, 1) when unset
    void SetTextureScale(std::string_view property, const Vec2& scale);
    bool HasProperty(std::string_view property) const;

    Color color() const { return GetColor("_Color"); }
    // The colour both renderers draw with: "_Color" times the colour of "_TintColor", lit or not (the
    // see-through look of a wall that blocks the camera's view, the glow of the power buff), and times
    // its alpha unless the shader is lit; for a shader that blends, the alpha also times "_Alpha" (0 to
    // 1) when the material has that value (the strength of the screen blood), so that a behaviour can
    // fade a material without touching its colours.
    Color drawnColor() const;
    void SetColor(const Color& color) { SetColor("_Color", color); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

private:
    std::string name_;
    std::string shader_;
    bool lit_;
    bool blends_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Texture*, std::less<>> textures_;
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Vec2, std::less<>> scales_;
};

}  // namespace engine
