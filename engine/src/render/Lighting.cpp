/*
 * Computes how brightly a directional light falls on a face, and sorts shaders into lit and
 * blending ones by case-sensitive fragments of their names.
 */
#include "engine/Lighting.hpp"

#include <algorithm>

namespace engine {

float DirectionalLight::Intensity(const Vec3& faceNormal) const {
    return ambient + diffuse * std::max(0.0f, Vector3::Dot(faceNormal, towardLight));
}

bool IsLitShader(std::string_view shader) {
    for (std::string_view unlit : {"AlphaBlend", "Additive", "Particle", "Unlit", "Transparent"})
        if (shader.find(unlit) != std::string_view::npos) return false;
    return true;
}

// Not the opposite of IsLitShader: a name with only "Unlit" in it is neither lit nor blending.
bool IsBlendingShader(std::string_view shader) {
    for (std::string_view blending : {"AlphaBlend", "Transparent", "Particle", "Additive"})
        if (shader.find(blending) != std::string_view::npos) return true;
    return false;
}

}  // namespace engine
