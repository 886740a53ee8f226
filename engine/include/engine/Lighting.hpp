#pragma once
#include <string_view>

#include "engine/Math.hpp"

namespace engine {

// The one directional light of every scene. Perspective cameras shade each face of a lit material flat:
// its colour times ambient + diffuse x the cosine between the face's normal (turned toward the eye) and
// the way toward the light, that cosine taken as 0 when the face looks away. Orthographic cameras (the
// UI) and unlit materials are drawn at their own colour. Both render backends shade by this record.
struct DirectionalLight {
    Vec3 towardLight = Vector3::Normalize(Vec3(-0.4f, 1.0f, -0.55f));  // world space, unit length
    float ambient = 0.42f;
    float diffuse = 0.58f;

    // The light on a face with the unit normal `faceNormal` (world space).
    float Intensity(const Vec3& faceNormal) const;
};

// Materials whose shader blends, adds or glows keep their own colour: effects, fades, see-through
// walls. Every other shader, and a material without one, is lit.
bool IsLitShader(std::string_view shader);
// Shaders that mix their colour into what is behind it by its alpha: "AlphaBlend", "Transparent",
// "Particle" and "Additive" ones.
bool IsBlendingShader(std::string_view shader);

}  // namespace engine
