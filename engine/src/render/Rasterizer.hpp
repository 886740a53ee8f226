#pragma once
#include <vector>

#include "engine/Color.hpp"
#include "engine/Lighting.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "engine/ScreenCapture.hpp"
#include "render/CameraView.hpp"

namespace engine {

class Mesh;
class Material;
class Texture;

// Triangles and GUI rectangles drawn into an RGB picture, with a depth buffer for perspective cameras.
// Pixel centres lie at half-pixel positions; edges follow a top-left fill rule on a grid of 1/256 pixel,
// so two triangles that share an edge never both fill, nor both miss, a pixel on it.
class Rasterizer {
public:
    explicit Rasterizer(Image& image);

    void Clear(const Color& color);  // colour and depth
    void ClearDepth();
    // The camera and mesh of the next DrawSubmesh calls: the mesh's vertices go to view space once.
    void SetMesh(const CameraView& view, const glm::mat4& toWorld, const Mesh& mesh);
    void SetLight(const DirectionalLight& light) { light_ = light; }
    // Orthographic cameras draw vertex colour x tint x texture as they are. Perspective cameras add a
    // depth test and, for a lit draw, the light's flat shading of each face (Lighting.hpp); a material
    // with the float "_WorldTile" > 0 lays its texture on every face by the face's world position, one
    // repeat per that many units, along the two axes the face is most square to.
    void DrawSubmesh(int submesh, const Material& material, bool lit);
    void DrawGuiTexture(const Rect& pixelsYDown, const Texture* texture, const Color& tint);

private:
    struct Vertex {
        Vec3 view;
        Vec2 uv;
        Vec4 color;
    };
    template <class Shade>
    void Fill(const Vertex* polygon, int count, Shade&& shade);
    void Blend(std::size_t pixel, const Vec4& color);

    Image& image_;
    std::vector<float> depth_;
    const CameraView* view_ = nullptr;
    const Mesh* mesh_ = nullptr;
    std::vector<Vec3> viewPositions_;   // the mesh's vertices in view space
    std::vector<Vec3> worldPositions_;  // and in world space
    DirectionalLight light_;
};

}  // namespace engine
