#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/Bounds.hpp"
#include "engine/Color.hpp"
#include "engine/Math.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/ScreenCapture.hpp"
#include "render/CameraView.hpp"
#include "render/Occlusion.hpp"

namespace engine {

class Runtime;
class Mesh;
class Texture;
class Material;
class Renderer;

// Draws a runtime's draw record with OpenGL 3.3 core into a picture of the screen's size, by the rules
// CaptureScreen draws with: the same clears, the same textured and vertex-coloured orthographic draws without
// depth, the same perspective draws shaded flat by the record's light (textured, vertex-coloured, tiled by
// world position) with a depth test on the distance along the view, the same immediate GUI pass. Needs a
// current context.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the record's cameras and draws, then its GUI draws, into the offscreen picture, or straight
    // into the window's back buffer when that has the screen's size. `beforeDrawing` runs once what the
    // frame draws where is worked out, before anything of it is drawn: the window shows its last frame
    // there, which waits until the driver has drawn it, so the work of this one is done meanwhile.
    void Draw(Runtime& runtime, bool intoWindow, const std::function<void()>& beforeDrawing = {});
    // Shows the offscreen picture inside the window's drawable (x, y, width, height from the
    // bottom-left), scaled, with black around it.
    void ShowIn(int drawableWidth, int drawableHeight, int x, int y, int width, int height) const;
    // What the last Draw drew; from the window, only until its buffers are swapped.
    Image Read() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // A mesh as drawn: every triangle with corners of its own, each carrying the face's normal, so that
    // what is flat across a face is worked out once a corner and not once a pixel.
    struct GpuMesh {
        struct Submesh {
            GLint first = 0;
            GLsizei count = 0;   // corners
            bool opaque = true;  // every corner's colour has a full alpha
            bool white = true;   // every corner's colour is opaque white, which changes no pixel
            // Its triangles close space, their cross products pointing out of it (or, with `outward`
            // false, all into it): see BoundingOf.
            bool closed = false, outward = true;
            // Its triangles are this box, solid (see SolidBoxOf).
            std::optional<Bounds> solidBox;
        };
        std::uint64_t revision = 0;
        Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
        GLuint vao = 0, buffer = 0;
        std::vector<Submesh> submeshes;
        std::uint64_t usedInFrame = 0;
        // The submesh a draw names; null for a number the mesh has no submesh for.
        const Submesh* Part(int submesh) const {
            return submesh >= 0 && static_cast<std::size_t>(submesh) < submeshes.size()
                       ? &submeshes[static_cast<std::size_t>(submesh)]
                       : nullptr;
        }
    };
    struct GpuTexture {
        std::uint64_t revision = 0;
        GLuint name = 0;
        bool opaque = true;  // every texel has a full alpha
        std::uint64_t usedInFrame = 0;
    };
    struct Programs;
    // What the renderer asked of OpenGL last, so that what does not change is not asked again.
    struct State {
        GLuint program = 0, texture = 0, vao = 0;
        int blend = -1, depthMask = -1, cull = -1, frontClockwise = -1;
    };

    // Works out what the record draws where, into `plans_`: the renderers' places, what clipping or a
    // solid box leaves out, the meshes and textures handed to OpenGL. None of it draws.
    void Prepare(Runtime& runtime);
    void Resize(int width, int height);
    GpuMesh& Upload(const Mesh& mesh);
    const GpuTexture& Upload(const Texture& texture);
    // A renderer's matrices for its draws: model to clip and to world space.
    struct DrawPlace {
        const void* renderer;
        const float* toClip;
        const float* toWorld;
        const float* toWorldNormal;  // the cofactors of its linear part
        bool eyeAway;  // the eye is far enough from the renderer's box that its near plane cuts nothing of it
        bool mirrored;  // the model's matrix turns the winding of its faces
    };
    // Returns the corners drawn.
    GLsizei DrawSubmesh(const CameraView& view, const DrawPlace& place, const GpuMesh& mesh, int submesh,
                        const Material& material, bool lit);
    void UseProgram(GLuint program);
    void BindTexture(GLuint texture);
    void BindVertexArray(GLuint vao);
    void SetBlend(bool on);
    void SetDepthMask(bool on);
    // Faces turned away from the eye left out, those that wind clockwise on the screen (or the others)
    // being the ones turned toward it.
    void SetCulling(bool on, bool frontClockwise = true);
    void Evict();
    struct Placed;
    // What a camera of the record draws, worked out by Prepare.
    struct CameraPlan {
        CameraView view{};
        glm::mat4 projection{1.0f}, worldToView{1.0f};
        bool drawable = false;
        std::size_t first = 0, end = 0;                 // its draws in the record
        std::vector<Placed> placed;                     // the renderers of its draws
        std::vector<std::size_t> placeOf, cornersFrom;  // by draw: its renderer's place, corners from it on
    };
    // Places the renderers of a plan's draws, into `placed`, with the place of each draw's renderer in
    // `placeOf`, and the corners still to be drawn from each draw on in `cornersFrom`; the solid boxes
    // among them that hide others go to `occluders_`.
    void PlaceAll(CameraPlan& plan, const std::vector<RenderDevice::Draw>& draws);

    std::unique_ptr<Programs> programs_;
    State state_;
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint quadVao_ = 0, quadBuffer_ = 0;
    int width_ = 0, height_ = 0;
    bool intoWindow_ = false;
    bool clipYDown_ = false;  // clip control is there, and clip space's y points down the screen
    float ClipUp() const { return clipYDown_ ? -1.0f : 1.0f; }  // -1 where clip space's y points down
    std::uint64_t frame_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<float> corners_;   // scratch of Upload
    std::vector<Color32> texels_;  // scratch of Upload
    std::vector<Vec3> places_;     // scratch of Upload
    struct Occluder {
        const Renderer* renderer;
        OccludingBox box;
    };
    std::vector<Occluder> occluders_;  // of the camera being placed
    std::vector<CameraPlan> plans_;    // by camera of the record (and more, unused, kept for their room)
};

}  // namespace engine
