#include "GlRenderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/Camera.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "render/CameraView.hpp"
#include "render/MeshBounding.hpp"
#include "render/Occlusion.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Entries for meshes and textures not drawn for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 300;
// The share of the screen the draws queued may cover before they are handed over to the software
// driver's workers (see Draw).
constexpr float kScreensPerHandOver = 1.25f;
// The corners still to be turned after a hand-over for it to be worth its cost (see Draw).
constexpr std::size_t kCornersWorthAHandOver = 10000;
// Solid boxes that cover less of the screen than this are not looked at as hiding others: they hide
// little, and each one looked at costs every renderer after it.
constexpr float kLeastOccluderShare = 0.01f;
// Samples of a texture drawn one texel per pixel land exactly on texel edges; the capture nudges them by
// this share of a texel past the edge.
constexpr float kTexelNudge = 1e-3f;

// The texture coordinates as the software capture takes them: scaled and offset, v = 0 at the bottom of
// the picture (whose top row is the texture's first), nudged past texel edges; the texture repeats and
// samples the nearest texel. All of it is even across a face, so it is worked out at the corners. An
// orthographic view leaves every corner's w at 1, so the values go evenly across the screen, and the
// software driver need not undo the perspective for each pixel.
constexpr const char* kFlatColourVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coordinates;
layout(location = 2) in vec4 colour;
uniform mat4 toClip;
uniform vec4 tint;
uniform vec2 scale;
uniform vec2 offset;
uniform vec2 nudge;
noperspective out vec2 vCoordinates;
noperspective out vec4 vColour;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    vec2 uv = coordinates * scale + offset;
    vCoordinates = vec2(uv.x, 1.0 - uv.y) + nudge;
    vColour = colour * tint;
}
)";

// A colour times a texel; the tint alone where every corner is opaque white. Screen draws always blend,
// so a pixel without alpha leaves the picture as it was, and dropping it leaves out the blending too: a
// block of such pixels (the clear parts of the HUD's large pictures) costs the software driver next to
// nothing.
constexpr const char* kFlatColourFragment = R"(
noperspective in vec2 vCoordinates;
#ifdef COLOURED
noperspective in vec4 vColour;
#else
uniform vec4 tint;
#endif
uniform sampler2D picture;
out vec4 result;
void main() {
#ifdef COLOURED
    vec4 colour = vColour;
#else
    vec4 colour = tint;
#endif
#ifdef TEXTURED
    result = colour * texture(picture, vCoordinates);
    if (result.a <= 0.0) discard;
#else
    result = colour;
#endif
}
)";

// What the capture works out for each face, worked out once a corner here, from the face's own normal
// that every corner of it carries: the normal in world space turned toward the eye, the scene's light on
// it (ambient + diffuse x its cosine with the way toward the light, 0 when it looks away, clamped to 1;
// 1 for an unlit material) and, for a material with "_WorldTile", texture coordinates by world position
// along the two axes the face is most square to. The face's first corner gives what is flat (the
// provoking vertex), as the capture takes the face's first corner. The texture coordinates leave here
// scaled, offset, turned top-down and nudged, so that a fragment only samples. Depth is the usual
// perspective depth, in the order of the distance along the view the capture compares. `toWorldNormal`
// is the cofactor matrix of the model's linear part: it takes the cross product of two edges in the
// mesh's space to the cross product of the same edges in world space, whatever the scale.
constexpr const char* kShadedVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coordinates;
layout(location = 2) in vec4 colour;
layout(location = 3) in vec4 face;
uniform mat4 toClip;
uniform mat4 toWorld;
uniform mat3 toWorldNormal;
uniform vec4 tint;
uniform bool lit;
uniform vec3 towardLight;
uniform float ambient;
uniform float diffuse;
uniform vec3 eye;
uniform bool worldTiled;
uniform float worldTile;
uniform vec2 scale;
uniform vec2 offset;
uniform vec2 nudge;
flat out vec4 faceTint;
flat out float solid;
out vec2 vCoordinates;
out vec4 vColour;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    vec3 world = (toWorld * vec4(position, 1.0)).xyz;
    vec3 normal = toWorldNormal * face.xyz;
    float area = length(normal);
    normal = area > 0.0 ? normal / area : vec3(0.0);
    if (dot(normal, eye - world) < 0.0) normal = -normal;
    float shade = lit ? clamp(ambient + diffuse * max(0.0, dot(normal, towardLight)), 0.0, 1.0) : 1.0;
    faceTint = vec4(tint.rgb * shade, tint.a);
    solid = face.w;
    vec3 n = abs(normal);
    vec2 planar = n.y >= n.x && n.y >= n.z ? world.xz : (n.x >= n.z ? world.zy : world.xy);
    vec2 uv = (worldTiled ? planar / worldTile : coordinates) * scale + offset;
    vCoordinates = vec2(uv.x, 1.0 - uv.y) + nudge;
    vColour = colour;
}
)";

// Vertex colour x tint x light x the nearest texel; a face whose corners are all opaque stays exactly
// opaque. Where every corner is opaque white, the colour is left out: interpolating it would cost each
// pixel more than the texel. Only a draw that may leave a pixel without alpha while it writes depth (an
// opaque tint over see-through texels or corners) drops such pixels: a shader that can discard is shaded
// before the depth test, every covered pixel of it.
constexpr const char* kShadedFragment = R"(
flat in vec4 faceTint;
in vec2 vCoordinates;
#ifdef COLOURED
flat in float solid;
in vec4 vColour;
#endif
uniform sampler2D picture;
out vec4 result;
void main() {
#ifdef COLOURED
    vec4 c = vColour;
    if (solid > 0.5) c.a = 1.0;
    c *= faceTint;
#else
    vec4 c = faceTint;
#endif
#ifdef TEXTURED
    c *= texture(picture, vCoordinates);
#endif
#ifdef CUTOUT
    if (c.a <= 0.0) discard;
#endif
    result = c;
}
)";

constexpr const char* kGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform vec2 screen;
uniform float up;
void main() {
    vec2 pixel = rect.xy + corner * rect.zw;
    gl_Position = vec4(pixel.x / screen.x * 2.0 - 1.0, (1.0 - pixel.y / screen.y * 2.0) * up, 0.0, 1.0);
}
)";

// Stretched over the rectangle with the nearest texel.
constexpr const char* kGuiFragment = R"(#version 330 core
uniform vec4 rect;
uniform vec2 screen;
uniform bool textured;
uniform sampler2D picture;
uniform vec4 tint;
out vec4 result;
void main() {
    vec4 c = tint;
    if (textured) {
        ivec2 size = textureSize(picture, 0);
        float u = (gl_FragCoord.x - rect.x) / rect.z;
        float fromTop = ((screen.y - gl_FragCoord.y) - rect.y) / rect.w;
        ivec2 texel = clamp(ivec2(int(u * float(size.x)), int(fromTop * float(size.y))), ivec2(0),
                            size - ivec2(1));
        c *= texelFetch(picture, texel, 0);
    }
    result = c;
}
)";

// Throws with the driver's log unless the shader's or program's `status` is set.
template <class GetStatus, class GetLog>
void Require(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, const char* what) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(object, static_cast<GLsizei>(sizeof log), nullptr, log);
    throw std::runtime_error(fmt::format("{}: {}", what, log));
}

GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Require(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "a shader does not compile");
    return shader;
}

GLuint Link(std::initializer_list<std::pair<GLenum, const char*>> stages) {
    GLuint program = glCreateProgram();
    for (const auto& [kind, source] : stages) {
        GLuint shader = Compile(kind, source);
        glAttachShader(program, shader);
        // Deleted now, it goes with the program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    Require(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "a shader program does not link");
    return program;
}

// View space (x right, y up, z the distance ahead) to clip space; the near plane of a perspective camera
// is kept off the eye as the software capture keeps it. `up` is -1 where clip space's y points down
// the screen (see Draw).
glm::mat4 Projection(const CameraView& view, float up) {
    glm::mat4 p(0.0f);
    p[0][0] = 1.0f / view.halfWidth;
    p[1][1] = 1.0f / view.halfHeight;
    float nearPlane = view.orthographic ? view.nearPlane : std::max(view.nearPlane, 1e-4f);
    float farPlane = view.farPlane;
    float depth = farPlane - nearPlane;
    if (view.orthographic) {
        p[2][2] = 2.0f / depth;
        p[3][2] = -(farPlane + nearPlane) / depth;
        p[3][3] = 1.0f;
    } else {
        p[2][2] = (farPlane + nearPlane) / depth;
        p[3][2] = -2.0f * farPlane * nearPlane / depth;
        p[2][3] = 1.0f;
    }
    p[1][1] *= up;
    return p;
}

// Where a mesh's box (in the mesh's space) lands in the clip volume.
struct BoxOnScreen {
    // Every point of it lies beyond one and the same plane of the volume, so that clipping leaves
    // nothing of it. A box that merely touches a plane counts as inside.
    bool outside = false;
    // The share of the screen that the rectangle around it covers, at most 1; 1 for a box that reaches
    // behind the eye.
    float share = 1.0f;
};

BoxOnScreen PlaceOnScreen(const glm::mat4& toClip, const Vec3& boundsMin, const Vec3& boundsMax) {
    // Beyond x = w, x = -w, y = w, y = -w, z = w, z = -w, in that order, one bit each.
    unsigned beyondAll = 0x3f;
    bool ahead = true;
    Vec2 low(1.0f), high(-1.0f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p =
            toClip * Vec4(corner & 1 ? boundsMax.x : boundsMin.x, corner & 2 ? boundsMax.y : boundsMin.y,
                          corner & 4 ? boundsMax.z : boundsMin.z, 1.0f);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w))
            return {};
        // A share of w of room, so that rounding in the driver's own clipping never decides.
        const float room = 1e-4f * std::abs(p.w);
        unsigned beyond = 0;
        if (p.x > p.w + room) beyond |= 1u;
        if (p.x < -p.w - room) beyond |= 2u;
        if (p.y > p.w + room) beyond |= 4u;
        if (p.y < -p.w - room) beyond |= 8u;
        if (p.z > p.w + room) beyond |= 16u;
        if (p.z < -p.w - room) beyond |= 32u;
        beyondAll &= beyond;
        if (p.w > 0.0f) {
            low = glm::min(low, Vec2(p.x, p.y) / p.w);
            high = glm::max(high, Vec2(p.x, p.y) / p.w);
        } else {
            ahead = false;
        }
    }
    BoxOnScreen box;
    box.outside = beyondAll != 0;
    if (ahead) {
        const Vec2 size = glm::max(glm::min(high, Vec2(1.0f)) - glm::max(low, Vec2(-1.0f)), Vec2(0.0f));
        box.share = std::min(1.0f, size.x * size.y * 0.25f);
    }
    return box;
}

// Whether the eye lies farther than `nearReach` from the box placed by `toWorld`, so that the near plane
// cuts nothing of it.
bool EyeAway(const CameraView& view, const glm::mat4& toWorld, const Vec3& boundsMin, const Vec3& boundsMax,
             float nearReach) {
    if (view.orthographic) return false;
    const glm::mat3 linear(toWorld);
    const Vec3 center = Vec3(toWorld * Vec4((boundsMin + boundsMax) * 0.5f, 1.0f));
    const Vec3 extents = glm::mat3(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2])) *
                         ((boundsMax - boundsMin) * 0.5f);
    const Vec3 outside = glm::max(glm::abs(view.position - center) - extents, Vec3(0.0f));
    return Vector3::Magnitude(outside) > nearReach;
}

// The material's texture when it has pixels to sample.
const Texture* DrawnTexture(const Material& material) {
    const Texture* texture = material.mainTexture();
    return texture && texture->hasPixels() && texture->width() > 0 && texture->height() > 0 ? texture
                                                                                            : nullptr;
}

// Whether an opaque draw may leave pixels it covers as they were: those of see-through corners (a part
// not all opaque) or texels (a texture not all opaque), which it drops.
bool Cutout(bool partOpaque, bool textureOpaque) {
    return !partOpaque || !textureOpaque;
}

glm::mat4 WorldToView(const CameraView& view) {
    return glm::mat4_cast(view.inverseRotation) * glm::translate(glm::mat4(1.0f), -view.position);
}

void SetColour(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

// The shaded program's uniforms, and the values last given to them: a program keeps its own, so the two
// kinds are set apart, and a value the draw before gave is not given again (every uniform given costs the
// software driver a copy of them all at the next draw).
struct ShadedUniforms {
    GLuint program = 0;
    GLint toClip, toWorld, toWorldNormal, tint, lit, towardLight, ambient, diffuse, eye, worldTiled,
        worldTile, picture, scale, offset, nudge;
    const void* placed = nullptr;  // the renderer whose matrices it holds, in this camera
    struct Values {
        Color tint{-1, -1, -1, -1};
        int lit = -1, worldTiled = -1;
        float worldTile = -1.0f;
        Vec2 scale{-1, -1}, offset{-1, -1}, nudge{-1, -1};
    } last;

    explicit ShadedUniforms(GLuint linked) : program(linked) {
        auto at = [this](const char* name) { return glGetUniformLocation(program, name); };
        toClip = at("toClip");
        toWorld = at("toWorld");
        toWorldNormal = at("toWorldNormal");
        tint = at("tint");
        lit = at("lit");
        towardLight = at("towardLight");
        ambient = at("ambient");
        diffuse = at("diffuse");
        eye = at("eye");
        worldTiled = at("worldTiled");
        worldTile = at("worldTile");
        picture = at("picture");
        scale = at("scale");
        offset = at("offset");
        nudge = at("nudge");
        glUseProgram(program);
        glUniform1i(picture, 0);
    }
    void SetTint(const Color& c) {
        if (c.r == last.tint.r && c.g == last.tint.g && c.b == last.tint.b && c.a == last.tint.a) return;
        last.tint = c;
        glUniform4f(tint, c.r, c.g, c.b, c.a);
    }
    static void SetInt(GLint location, int& was, int value) {
        if (was != value) glUniform1i(location, was = value);
    }
    static void SetVec2(GLint location, Vec2& was, const Vec2& value) {
        if (was == value) return;
        was = value;
        glUniform2f(location, value.x, value.y);
    }
    void SetWorldTile(float value) {
        if (last.worldTile != value) glUniform1f(worldTile, last.worldTile = value);
    }
};

// The orthographic program's uniforms.
struct FlatUniforms {
    GLuint program = 0;
    GLint toClip, tint, scale, offset, nudge;

    explicit FlatUniforms(GLuint linked) : program(linked) {
        auto at = [this](const char* name) { return glGetUniformLocation(program, name); };
        toClip = at("toClip");
        tint = at("tint");
        scale = at("scale");
        offset = at("offset");
        nudge = at("nudge");
        glUseProgram(program);
        glUniform1i(at("picture"), 0);
    }
};

// Each kind of draw has a program of its own, built for it: the software driver runs both sides of a
// branch on a uniform, so a branch would cost every pixel what only some draws need.
struct GlRenderer::Programs {
    GLuint gui = 0;
    // [textured][vertex-coloured].
    FlatUniforms flat[2][2];
    // [textured][may drop pixels][vertex-coloured] (see kShadedFragment).
    ShadedUniforms shaded[2][2][2];
    struct {
        GLint rect, screen, up, textured, picture, tint;
    } gu;

    static GLuint LinkVariant(const char* vertex, const char* fragment, bool textured, bool cutout,
                              bool coloured) {
        const std::string source =
            std::string("#version 330 core\n") + (textured ? "#define TEXTURED\n" : "") +
            (cutout ? "#define CUTOUT\n" : "") + (coloured ? "#define COLOURED\n" : "") + fragment;
        return Link({{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, source.c_str()}});
    }
    static FlatUniforms Flat(bool textured, bool coloured) {
        return FlatUniforms(LinkVariant(kFlatColourVertex, kFlatColourFragment, textured, false, coloured));
    }
    static ShadedUniforms Shaded(bool textured, bool cutout, bool coloured) {
        return ShadedUniforms(LinkVariant(kShadedVertex, kShadedFragment, textured, cutout, coloured));
    }

    Programs()
        : flat{{Flat(false, false), Flat(false, true)}, {Flat(true, false), Flat(true, true)}},
          shaded{{{Shaded(false, false, false), Shaded(false, false, true)},
                  {Shaded(false, true, false), Shaded(false, true, true)}},
                 {{Shaded(true, false, false), Shaded(true, false, true)},
                  {Shaded(true, true, false), Shaded(true, true, true)}}} {
        gui = Link({{GL_VERTEX_SHADER, kGuiVertex}, {GL_FRAGMENT_SHADER, kGuiFragment}});
        gu = {glGetUniformLocation(gui, "rect"),    glGetUniformLocation(gui, "screen"),
              glGetUniformLocation(gui, "up"),      glGetUniformLocation(gui, "textured"),
              glGetUniformLocation(gui, "picture"), glGetUniformLocation(gui, "tint")};
        glUseProgram(gui);
        glUniform1i(gu.picture, 0);
        glUseProgram(0);
    }
    ~Programs() {
        for (const auto& kind : flat)
            for (const FlatUniforms& u : kind)
                glDeleteProgram(u.program);
        EachShaded([](ShadedUniforms& u) { glDeleteProgram(u.program); });
        glDeleteProgram(gui);
    }
    template <class Visit>
    void EachShaded(Visit visit) {
        for (auto& byCutout : shaded)
            for (auto& byColour : byCutout)
                for (ShadedUniforms& u : byColour)
                    visit(u);
    }
};

// A renderer as the camera being drawn sees it.
struct GlRenderer::Placed {
    const Renderer* renderer;
    glm::mat4 toWorld, toClip;
    glm::mat3 toWorldNormal;  // the cofactors of the model's linear part
    GpuMesh* mesh;
    float share;    // of the screen that the rectangle around its box covers
    bool eyeAway;   // see DrawPlace
    bool mirrored;  // see DrawPlace
    bool shown;     // neither clipped away whole nor hidden behind a solid box
};

GlRenderer::GlRenderer()
    : programs_(std::make_unique<Programs>()),
      clipYDown_(epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) {
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.buffer);
    }
    for (auto& [texture, gpu] : textures_)
        glDeleteTextures(1, &gpu.name);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void GlRenderer::Resize(int width, int height) {
    if (width == width_ && height == height_ && framebuffer_) return;
    width_ = width;
    height_ = height;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen picture cannot be made");
}

GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    gpu.usedInFrame = frame_;
    if (gpu.vao && gpu.revision == mesh.revision()) return gpu;
    gpu.revision = mesh.revision();
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.buffer);
    }
    // A corner: position, texture coordinates, colour (four bytes in one float's room), the face's
    // normal and whether all three of its corners are opaque.
    constexpr std::size_t kFloats = 3 + 2 + 1 + 4;
    const auto& vertices = mesh.vertices();
    const std::size_t count = vertices.size();
    const auto& uvs = mesh.uv();
    const auto& colours = mesh.colors();
    corners_.clear();
    gpu.submeshes.clear();
    // Missing coordinates read (0, 0), missing colours white, as the capture reads them; triangles with
    // an index past the vertices are left out, and so is a trailing part of a triangle.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        GpuMesh::Submesh part;
        part.first = static_cast<GLint>(corners_.size() / kFloats);
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const std::uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
            const Vec3 normal = Vector3::Cross(vertices[corner[1]] - vertices[corner[0]],
                                               vertices[corner[2]] - vertices[corner[0]]);
            Color32 colour[3];
            bool solid = true;
            for (int c = 0; c < 3; ++c) {
                colour[c] = corner[c] < colours.size() ? colours[corner[c]] : Color32{255, 255, 255, 255};
                solid = solid && colour[c].a == 255;
                part.white = part.white && colour[c] == Color32{255, 255, 255, 255};
            }
            part.opaque = part.opaque && solid;
            for (int c = 0; c < 3; ++c) {
                const Vec3& p = vertices[corner[c]];
                const Vec2 uv = corner[c] < uvs.size() ? uvs[corner[c]] : Vec2(0, 0);
                float packed;
                std::memcpy(&packed, &colour[c], sizeof packed);
                corners_.insert(corners_.end(), {p.x, p.y, p.z, uv.x, uv.y, packed, normal.x, normal.y,
                                                 normal.z, solid ? 1.0f : 0.0f});
            }
        }
        part.count = static_cast<GLsizei>(corners_.size() / kFloats) - part.first;
        places_.clear();
        for (GLsizei c = 0; c < part.count; ++c) {
            const float* corner = &corners_[(static_cast<std::size_t>(part.first + c)) * kFloats];
            places_.emplace_back(corner[0], corner[1], corner[2]);
        }
        const Bounding bounding = BoundingOf(places_);
        part.closed = bounding != Bounding::Open;
        part.outward = bounding == Bounding::Outward;
        part.solidBox = part.closed ? SolidBoxOf(places_) : std::nullopt;
        gpu.submeshes.push_back(part);
    }

    gpu.boundsMin = mesh.boundsMin();
    gpu.boundsMax = mesh.boundsMax();
    BindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)), corners_.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei kStride = static_cast<GLsizei>(kFloats * sizeof(float));
    auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(5));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, at(6));
    return gpu;
}

const GlRenderer::GpuTexture& GlRenderer::Upload(const Texture& texture) {
    GpuTexture& gpu = textures_[&texture];
    gpu.usedInFrame = frame_;
    if (gpu.name && gpu.revision == texture.revision()) return gpu;
    gpu.revision = texture.revision();
    if (!gpu.name) glGenTextures(1, &gpu.name);
    BindTexture(gpu.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Rows go up top first: texel row 0 is the picture's top row, as the shaders read it. Handed over in
    // the order blue, green, red, alpha, the software driver keeps them so and samples them faster.
    texels_.assign(texture.pixels().begin(), texture.pixels().end());
    for (Color32& texel : texels_)
        std::swap(texel.r, texel.b);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 texels_.data());
    gpu.opaque = std::all_of(texture.pixels().begin(), texture.pixels().end(),
                             [](const Color32& texel) { return texel.a == 255; });
    return gpu;
}

void GlRenderer::UseProgram(GLuint program) {
    if (state_.program != program) glUseProgram(state_.program = program);
}
void GlRenderer::BindTexture(GLuint texture) {
    if (state_.texture != texture) glBindTexture(GL_TEXTURE_2D, state_.texture = texture);
}
void GlRenderer::BindVertexArray(GLuint vao) {
    if (state_.vao != vao) glBindVertexArray(state_.vao = vao);
}
void GlRenderer::SetBlend(bool on) {
    if (state_.blend == static_cast<int>(on)) return;
    state_.blend = on;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}
void GlRenderer::SetCulling(bool on, bool frontClockwise) {
    if (state_.cull != static_cast<int>(on)) {
        state_.cull = on;
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (on && state_.frontClockwise != static_cast<int>(frontClockwise)) {
        state_.frontClockwise = frontClockwise;
        glFrontFace(frontClockwise ? GL_CW : GL_CCW);
    }
}
void GlRenderer::SetDepthMask(bool on) {
    if (state_.depthMask == static_cast<int>(on)) return;
    state_.depthMask = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

GLsizei GlRenderer::DrawSubmesh(const CameraView& view, const DrawPlace& place, const GpuMesh& mesh,
                                int submesh, const Material& material, bool lit) {
    const GpuMesh::Submesh* drawn = mesh.Part(submesh);
    if (!drawn || drawn->count == 0) return 0;
    const GpuMesh::Submesh& part = *drawn;
    const Color tint = material.drawnColor();
    // Whatever the texture and vertex colours, a tint without alpha leaves every pixel as it was.
    if (!(tint.a > 0.0f)) return 0;
    const Texture* texture = DrawnTexture(material);
    const bool textured = texture != nullptr;
    const Vec2 scale = material.GetTextureScale("_MainTex");
    const Vec2 offset = material.GetTextureOffset("_MainTex");
    const GpuTexture* gpuTexture = textured ? &Upload(*texture) : nullptr;
    if (gpuTexture) BindTexture(gpuTexture->name);
    const Vec2 nudge = textured ? kTexelNudge / Vec2(static_cast<float>(texture->width()),
                                                     static_cast<float>(texture->height()))
                                : Vec2(0.0f);
    if (view.orthographic) {
        const FlatUniforms& u = programs_->flat[textured][!part.white];
        UseProgram(u.program);
        glUniformMatrix4fv(u.toClip, 1, GL_FALSE, place.toClip);
        SetColour(u.tint, tint);
        if (textured) {
            glUniform2f(u.scale, scale.x, scale.y);
            glUniform2f(u.offset, offset.x, offset.y);
            glUniform2f(u.nudge, nudge.x, nudge.y);
        }
    } else {
        // A see-through face does not hide what is drawn after it; an opaque one replaces what is there,
        // which needs no blending.
        const bool opaque = tint.a >= 1.0f;
        const bool cutout = opaque && Cutout(part.opaque, !gpuTexture || gpuTexture->opaque);
        ShadedUniforms& u = programs_->shaded[textured][cutout][!part.white];
        UseProgram(u.program);
        if (u.placed != place.renderer) {
            u.placed = place.renderer;
            glUniformMatrix4fv(u.toClip, 1, GL_FALSE, place.toClip);
            glUniformMatrix4fv(u.toWorld, 1, GL_FALSE, place.toWorld);
            glUniformMatrix3fv(u.toWorldNormal, 1, GL_FALSE, place.toWorldNormal);
        }
        u.SetTint(tint);
        ShadedUniforms::SetInt(u.lit, u.last.lit, lit ? 1 : 0);
        const float worldTile = material.GetFloat("_WorldTile");
        ShadedUniforms::SetInt(u.worldTiled, u.last.worldTiled, textured && worldTile > 0.0f ? 1 : 0);
        if (textured) {
            if (worldTile > 0.0f) u.SetWorldTile(worldTile);
            ShadedUniforms::SetVec2(u.scale, u.last.scale, scale);
            ShadedUniforms::SetVec2(u.offset, u.last.offset, offset);
            ShadedUniforms::SetVec2(u.nudge, u.last.nudge, nudge);
        }
        SetDepthMask(opaque);
        SetBlend(!opaque);
        // Both sides of every face are drawn, but of a closed opaque volume seen from outside, whatever
        // is turned away lies behind what is turned toward the eye and is hidden by it wherever it is
        // drawn: left out, it costs nothing and changes no pixel. Seen from as close as the near plane,
        // the plane may cut the near side open, and nothing is left out. A face turned toward the eye
        // winds clockwise on the screen when its cross product points out of the volume.
        SetCulling(opaque && !cutout && part.closed && place.eyeAway,
                   (part.outward != place.mirrored) != clipYDown_);
    }
    BindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, part.first, part.count);
    return part.count;
}

void GlRenderer::PlaceAll(CameraPlan& plan, const std::vector<RenderDevice::Draw>& draws) {
    const CameraView& view = plan.view;
    const std::size_t first = plan.first, end = plan.end;
    // A point of the view nearer to the eye than the near plane lies within this distance of it, for any
    // field of view the cameras take.
    const float nearReach = 3.0f * std::max(view.nearPlane, 1e-4f);
    plan.placed.clear();
    plan.placeOf.clear();
    for (std::size_t i = first; i < end; ++i) {
        const RenderDevice::Draw& draw = draws[i];
        if (i == first || draw.renderer != draws[i - 1].renderer) {
            Placed p;
            p.renderer = draw.renderer;
            p.toWorld = draw.renderer->object().transform().localToWorldMatrix();
            p.toClip = plan.projection * (plan.worldToView * p.toWorld);
            p.mesh = &Upload(*draw.mesh);
            const glm::mat3 linear(p.toWorld);
            p.toWorldNormal = glm::mat3(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                                        glm::cross(linear[0], linear[1]));
            p.mirrored = glm::determinant(linear) < 0.0f;
            p.eyeAway = EyeAway(view, p.toWorld, p.mesh->boundsMin, p.mesh->boundsMax, nearReach);
            const BoxOnScreen box = PlaceOnScreen(p.toClip, p.mesh->boundsMin, p.mesh->boundsMax);
            p.share = box.share;
            p.shown = !box.outside;
            plan.placed.push_back(p);
        }
        plan.placeOf.push_back(plan.placed.size() - 1);
    }

    // The solid boxes drawn so that they hide whatever lies behind them: opaque, every pixel they cover
    // written with its depth, and seen from farther than the near plane, which could cut them open.
    occluders_.clear();
    for (std::size_t k = 0; k < end - first; ++k) {
        const Placed& p = plan.placed[plan.placeOf[k]];
        const RenderDevice::Draw& draw = draws[first + k];
        if (!p.shown || !p.eyeAway || p.share < kLeastOccluderShare) continue;
        const GpuMesh::Submesh* part = p.mesh->Part(draw.submesh);
        if (!part || !part->solidBox || part->count == 0 || !(draw.material->drawnColor().a >= 1.0f))
            continue;
        const Texture* texture = DrawnTexture(*draw.material);
        if (Cutout(part->opaque, !texture || Upload(*texture).opaque)) continue;
        if (auto box = OccludingBox::Of(*part->solidBox, p.toWorld)) occluders_.push_back({p.renderer, *box});
    }
    for (Placed& p : plan.placed) {
        const Bounds bounds = Bounds::FromMinMax(p.mesh->boundsMin, p.mesh->boundsMax);
        p.shown = p.shown && std::none_of(occluders_.begin(), occluders_.end(), [&](const Occluder& o) {
                      return o.renderer != p.renderer && o.box.Hides(view.position, bounds, p.toWorld);
                  });
    }

    // The corners still to be turned from each draw on.
    plan.cornersFrom.assign(end - first + 1, 0);
    for (std::size_t k = end - first; k-- > 0;) {
        const Placed& p = plan.placed[plan.placeOf[k]];
        const GpuMesh::Submesh* part = p.shown ? p.mesh->Part(draws[first + k].submesh) : nullptr;
        plan.cornersFrom[k] = plan.cornersFrom[k + 1] + (part ? static_cast<std::size_t>(part->count) : 0);
    }
}

void GlRenderer::Prepare(Runtime& runtime) {
    ++frame_;
    const RenderDevice& record = runtime.render();
    const auto& draws = record.draws();
    const auto& cameras = record.cameras();
    // The vectors of a plan keep their room from frame to frame.
    if (plans_.size() < cameras.size()) plans_.resize(cameras.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        CameraPlan& plan = plans_[i];
        const Camera* camera = cameras[i];
        plan.view = CameraView::Of(*camera);
        // A camera squeezed to nothing (a size, aspect or field of view of 0 or less) shows nothing.
        plan.drawable = plan.view.halfWidth > 0.0f && plan.view.halfHeight > 0.0f &&
                        std::isfinite(plan.view.halfWidth) && std::isfinite(plan.view.halfHeight) &&
                        plan.view.farPlane > plan.view.nearPlane;
        plan.projection = Projection(plan.view, ClipUp());
        plan.worldToView = WorldToView(plan.view);
        plan.first = next;
        plan.end = next;
        while (plan.end < draws.size() && draws[plan.end].camera == camera)
            ++plan.end;
        next = plan.end;
        if (plan.drawable) PlaceAll(plan, draws);
    }
}

void GlRenderer::Draw(Runtime& runtime, bool intoWindow, const std::function<void()>& beforeDrawing) {
    Prepare(runtime);
    if (beforeDrawing) beforeDrawing();
    intoWindow_ = intoWindow;
    if (intoWindow) {
        width_ = runtime.screenWidth();
        height_ = runtime.screenHeight();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        Resize(runtime.screenWidth(), runtime.screenHeight());
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    // An edge through pixel centres covers them by the capture's top-left rule; the software driver
    // takes bottom edges instead, unless clip space's y points down the screen. With clip control the
    // projections turn y over and every such tie falls as the capture's does; without it (before
    // OpenGL 4.5), a row of pixels along such an edge may fall the other way.
    if (clipYDown_) glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // The state is taken as unknown at the start of each frame: another user of the context (the
    // window's scaled showing) may have changed it.
    state_ = State{};
    glViewport(0, 0, width_, height_);
    SetCulling(false);
    SetBlend(true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Flat values come from a face's first corner, the corner the capture takes them from.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    SetDepthMask(true);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);

    const RenderDevice& record = runtime.render();
    const auto& draws = record.draws();
    float screensQueued = 0.0f;  // the share of the screen the draws not yet handed over may cover
    // Orthographic draws neither test nor write depth, so the depths a screen camera clears need
    // clearing only once a perspective camera after it draws.
    bool depthCleared = false;
    for (std::size_t i = 0; i < record.cameras().size(); ++i) {
        const CameraPlan& plan = plans_[i];
        const Camera* camera = record.cameras()[i];
        const CameraView& view = plan.view;
        SetDepthMask(true);
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor: {
                const Color& c = camera->backgroundColor;
                glClearColor(c.r, c.g, c.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                depthCleared = false;
                break;
            }
            case CameraClearFlags::Depth:
                depthCleared = true;
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        if (depthCleared && !camera->orthographic) {
            glClear(GL_DEPTH_BUFFER_BIT);
            depthCleared = false;
        }
        if (view.orthographic) {
            glDisable(GL_DEPTH_TEST);
            SetBlend(true);
            SetCulling(false);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            const DirectionalLight& light = record.light();
            programs_->EachShaded([&](ShadedUniforms& u) {
                UseProgram(u.program);
                glUniform3f(u.towardLight, light.towardLight.x, light.towardLight.y, light.towardLight.z);
                glUniform1f(u.ambient, light.ambient);
                glUniform1f(u.diffuse, light.diffuse);
                glUniform3f(u.eye, view.position.x, view.position.y, view.position.z);
                u.placed = nullptr;
            });
        }
        if (!plan.drawable) continue;
        bool drawnCurrent = false;  // a submesh of the current renderer drawn
        for (std::size_t k = 0; plan.first + k < plan.end; ++k) {
            const RenderDevice::Draw& draw = draws[plan.first + k];
            const Placed& placed = plan.placed[plan.placeOf[k]];
            if (k == 0 || plan.placeOf[k] != plan.placeOf[k - 1]) {
                // The software driver shades pixels on its worker threads only once the draws queued so
                // far are handed over, and turns the corners of later draws on this thread meanwhile.
                // Handed over once they may cover more than the screen, the pixels of the first draws
                // are shaded while the corners of the next are turned, instead of after them. Each
                // hand-over wakes every worker, which costs this thread about as much as turning a few
                // thousand corners, and leaves them waiting on each other at its end; so the draws are
                // handed over rarely and late enough that the scenery's large faces (a battle's floor
                // and walls) go together, and only while enough corners are still to be turned: the
                // figures of a crowd in view, not a lone player. The last hand-over, the one the frame
                // waits for, then holds only the figures and the HUD.
                if (screensQueued >= kScreensPerHandOver && plan.cornersFrom[k] >= kCornersWorthAHandOver) {
                    glFlush();
                    screensQueued = 0.0f;
                }
                drawnCurrent = false;
            }
            // Clipping would leave nothing of it, or a solid box hides it: the driver need not turn
            // its corners at all.
            if (!placed.shown) continue;
            const DrawPlace place{draw.renderer,
                                  glm::value_ptr(placed.toClip),
                                  glm::value_ptr(placed.toWorld),
                                  glm::value_ptr(placed.toWorldNormal),
                                  placed.eyeAway,
                                  placed.mirrored};
            if (DrawSubmesh(view, place, *placed.mesh, draw.submesh, *draw.material, draw.lit) > 0 &&
                !drawnCurrent) {
                drawnCurrent = true;
                screensQueued += placed.share;
            }
        }
    }

    glDisable(GL_DEPTH_TEST);
    SetDepthMask(true);
    SetBlend(true);
    SetCulling(false);
    UseProgram(programs_->gui);
    const auto& u = programs_->gu;
    glUniform2f(u.screen, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1f(u.up, ClipUp());
    BindVertexArray(quadVao_);
    for (const RenderDevice::GuiDraw& gui : record.guiDraws()) {
        const Rect& r = gui.pixelsYDown;
        bool finite =
            std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
        if (!finite || r.width <= 0.0f || r.height <= 0.0f) continue;
        glUniform4f(u.rect, r.x, r.y, r.width, r.height);
        SetColour(u.tint, gui.tint);
        const bool textured = gui.texture && gui.texture->hasPixels();
        glUniform1i(u.textured, textured ? 1 : 0);
        if (textured) BindTexture(Upload(*gui.texture).name);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    BindVertexArray(0);
    UseProgram(0);
    Evict();
}

void GlRenderer::Evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.usedInFrame + kKeepFrames < frame_) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.buffer);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.usedInFrame + kKeepFrames < frame_) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::ShowIn(int drawableWidth, int drawableHeight, int x, int y, int width, int height) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const bool sameSize = width == width_ && height == height_;
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

Image GlRenderer::Read() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    if (!intoWindow_ && !framebuffer_) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, intoWindow_ ? 0 : framebuffer_);
    if (intoWindow_) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The framebuffer holds the bottom row first, the image the top one.
    {
        const std::size_t row = static_cast<std::size_t>(width_) * 3;
        for (int y = 0; y < height_ / 2; ++y)
            std::swap_ranges(image.rgb.begin() + static_cast<std::ptrdiff_t>(y * row),
                             image.rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                             image.rgb.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
    return image;
}

}  // namespace engine
