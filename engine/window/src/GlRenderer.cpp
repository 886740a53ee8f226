#include "GlRenderer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Camera.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Renderer.hpp"
#include "engine/Runtime.hpp"
#include "engine/Texture.hpp"
#include "render/CameraView.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Depths go to the depth buffer as the distance along the view divided by this power of two, which
// keeps every bit of a float distance: draws compare exactly as the software capture compares them.
constexpr float kDepthScale = 65536.0f;
// How far up everything is drawn, in pixels: one step of the software driver's grid (see Draw).
constexpr float kTieShiftPixels = 1.0f / 256.0f;
// Entries for meshes and textures not drawn for this many frames are let go.
constexpr std::uint64_t kKeepFrames = 300;

constexpr const char* kFlatColourVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coordinates;
layout(location = 2) in vec4 colour;
uniform mat4 toClip;
out vec2 vCoordinates;
out vec4 vColour;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    vCoordinates = coordinates;
    vColour = colour;
}
)";

// The nearest texel as the software capture takes it: coordinates scaled and offset, v = 0 at the bottom
// of the picture (whose top row is the texture's first), nudged past texel edges, wrapping (the texture
// repeats and samples the nearest texel). The values are taken where they were before the tie shift
// (see Draw) moved the triangle up: orthographic values change evenly across the screen.
constexpr const char* kFlatColourFragment = R"(#version 330 core
in vec2 vCoordinates;
in vec4 vColour;
uniform sampler2D picture;
uniform bool textured;
uniform vec2 scale;
uniform vec2 offset;
uniform vec4 tint;
uniform float tieShiftPixels;
out vec4 result;
void main() {
    vec4 c = (vColour + dFdy(vColour) * tieShiftPixels) * tint;
    if (textured) {
        vec2 uv = (vCoordinates + dFdy(vCoordinates) * tieShiftPixels) * scale + offset;
        c *= texture(picture, vec2(uv.x, 1.0 - uv.y) + vec2(1e-3) / vec2(textureSize(picture, 0)));
    }
    result = c;
}
)";

constexpr const char* kShadedVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 coordinates;
layout(location = 2) in vec4 colour;
uniform mat4 toClip;
uniform mat4 toView;
uniform mat4 toWorld;
out vec3 viewPosition;
out vec3 worldPosition;
out vec2 vCoordinates;
out vec4 vColour;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    viewPosition = (toView * vec4(position, 1.0)).xyz;
    worldPosition = (toWorld * vec4(position, 1.0)).xyz;
    vCoordinates = coordinates;
    vColour = colour;
}
)";

// The scene's light on each face, as the capture works it out on the face's corners before any
// clipping: the face's world normal turned toward the eye, ambient + diffuse x its cosine with the way
// toward the light (0 when it looks away), clamped to 1; 1 for an unlit material. A material with
// "_WorldTile" lays its texture by world position along the two axes the face is most square to.
constexpr const char* kShadedGeometry = R"(#version 330 core
layout(triangles) in;
layout(triangle_strip, max_vertices = 3) out;
in vec3 viewPosition[];
in vec3 worldPosition[];
in vec2 vCoordinates[];
in vec4 vColour[];
uniform bool lit;
uniform vec3 towardLight;
uniform float ambient;
uniform float diffuse;
uniform vec3 eye;
uniform bool worldTiled;
uniform float worldTile;
flat out float light;
flat out float solid;
out vec2 gCoordinates;
out vec4 gColour;
out float viewDepth;
void main() {
    vec3 normal = cross(worldPosition[1] - worldPosition[0], worldPosition[2] - worldPosition[0]);
    float size = length(normal);
    normal = size > 0.0 ? normal / size : vec3(0.0);
    if (dot(normal, eye - worldPosition[0]) < 0.0) normal = -normal;
    float shade = lit ? clamp(ambient + diffuse * max(0.0, dot(normal, towardLight)), 0.0, 1.0) : 1.0;
    vec3 n = abs(normal);
    bool opaque = vColour[0].a >= 1.0 && vColour[1].a >= 1.0 && vColour[2].a >= 1.0;
    for (int i = 0; i < 3; ++i) {
        light = shade;
        solid = opaque ? 1.0 : 0.0;
        vec3 p = worldPosition[i];
        vec2 planar = n.y >= n.x && n.y >= n.z ? p.xz : (n.x >= n.z ? p.zy : p.xy);
        gCoordinates = worldTiled ? planar / worldTile : vCoordinates[i];
        gColour = vColour[i];
        viewDepth = viewPosition[i].z;
        gl_Position = gl_in[i].gl_Position;
        EmitVertex();
    }
    EndPrimitive();
}
)";

// Vertex colour x tint x light x the nearest texel, as the capture samples it; a face whose corners
// are all opaque stays exactly opaque.
constexpr const char* kShadedFragment = R"(#version 330 core
flat in float light;
flat in float solid;
in vec2 gCoordinates;
in vec4 gColour;
in float viewDepth;
uniform vec4 tint;
uniform bool textured;
uniform sampler2D picture;
uniform vec2 scale;
uniform vec2 offset;
uniform float depthScale;
out vec4 result;
void main() {
    vec4 c = gColour;
    if (solid > 0.5) c.a = 1.0;
    c *= vec4(tint.rgb * light, tint.a);
    if (textured) {
        vec2 uv = gCoordinates * scale + offset;
        c *= texture(picture, vec2(uv.x, 1.0 - uv.y) + vec2(1e-3) / vec2(textureSize(picture, 0)));
    }
    if (c.a <= 0.0) discard;
    gl_FragDepth = viewDepth / depthScale;
    result = c;
}
)";

constexpr const char* kGuiVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec4 rect;
uniform vec2 screen;
uniform float tieShift;
void main() {
    vec2 pixel = rect.xy + corner * rect.zw;
    gl_Position = vec4(pixel.x / screen.x * 2.0 - 1.0, 1.0 - pixel.y / screen.y * 2.0 + tieShift, 0.0, 1.0);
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
// is kept off the eye as the software capture keeps it. Everything moves up by `tieShift` (in clip
// space, see Draw).
glm::mat4 Projection(const CameraView& view, float tieShift) {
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
    for (int column = 0; column < 4; ++column)
        p[column][1] += tieShift * p[column][3];
    return p;
}

glm::mat4 WorldToView(const CameraView& view) {
    return glm::mat4_cast(view.inverseRotation) * glm::translate(glm::mat4(1.0f), -view.position);
}

void SetColour(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

struct GlRenderer::Programs {
    GLuint flatColour = 0, shaded = 0, gui = 0;
    struct {
        GLint toClip, picture, textured, scale, offset, tint, tieShiftPixels;
    } fc;
    struct {
        GLint toClip, toView, toWorld, tint, depthScale, lit, towardLight, ambient, diffuse, eye, worldTiled,
            worldTile, textured, picture, scale, offset;
    } sh;
    struct {
        GLint rect, screen, tieShift, textured, picture, tint;
    } gu;

    Programs() {
        flatColour = Link({{GL_VERTEX_SHADER, kFlatColourVertex}, {GL_FRAGMENT_SHADER, kFlatColourFragment}});
        shaded = Link({{GL_VERTEX_SHADER, kShadedVertex},
                       {GL_GEOMETRY_SHADER, kShadedGeometry},
                       {GL_FRAGMENT_SHADER, kShadedFragment}});
        gui = Link({{GL_VERTEX_SHADER, kGuiVertex}, {GL_FRAGMENT_SHADER, kGuiFragment}});
        fc = {glGetUniformLocation(flatColour, "toClip"),        glGetUniformLocation(flatColour, "picture"),
              glGetUniformLocation(flatColour, "textured"),      glGetUniformLocation(flatColour, "scale"),
              glGetUniformLocation(flatColour, "offset"),        glGetUniformLocation(flatColour, "tint"),
              glGetUniformLocation(flatColour, "tieShiftPixels")};
        auto shadedUniform = [this](const char* name) { return glGetUniformLocation(shaded, name); };
        sh = {shadedUniform("toClip"),      shadedUniform("toView"),     shadedUniform("toWorld"),
              shadedUniform("tint"),        shadedUniform("depthScale"), shadedUniform("lit"),
              shadedUniform("towardLight"), shadedUniform("ambient"),    shadedUniform("diffuse"),
              shadedUniform("eye"),         shadedUniform("worldTiled"), shadedUniform("worldTile"),
              shadedUniform("textured"),    shadedUniform("picture"),    shadedUniform("scale"),
              shadedUniform("offset")};
        gu = {glGetUniformLocation(gui, "rect"),     glGetUniformLocation(gui, "screen"),
              glGetUniformLocation(gui, "tieShift"), glGetUniformLocation(gui, "textured"),
              glGetUniformLocation(gui, "picture"),  glGetUniformLocation(gui, "tint")};
        glUseProgram(shaded);
        glUniform1f(sh.depthScale, kDepthScale);
        glUniform1i(sh.picture, 0);
        glUseProgram(flatColour);
        glUniform1i(fc.picture, 0);
        glUniform1f(fc.tieShiftPixels, kTieShiftPixels);
        glUseProgram(gui);
        glUniform1i(gu.picture, 0);
        glUseProgram(0);
    }
    ~Programs() {
        glDeleteProgram(flatColour);
        glDeleteProgram(shaded);
        glDeleteProgram(gui);
    }
};

GlRenderer::GlRenderer() : programs_(std::make_unique<Programs>()) {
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
        glDeleteBuffers(4, gpu.buffers);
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
        glGenBuffers(4, gpu.buffers);
    }
    const std::size_t count = mesh.vertices().size();
    // Missing coordinates read (0, 0), missing colours white, as the capture reads them.
    std::vector<Vec2> uv(count, Vec2(0, 0));
    std::copy_n(mesh.uv().begin(), std::min(count, mesh.uv().size()), uv.begin());
    std::vector<Color32> colours(count, Color32{255, 255, 255, 255});
    std::copy_n(mesh.colors().begin(), std::min(count, mesh.colors().size()), colours.begin());
    // Triangles with an index past the vertices are left out; so is a trailing part of a triangle.
    std::vector<std::uint32_t> indices;
    gpu.submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        const std::size_t first = indices.size();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
            if (triangles[t] < count && triangles[t + 1] < count && triangles[t + 2] < count)
                indices.insert(indices.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                               triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
        gpu.submeshes.emplace_back(first, static_cast<GLsizei>(indices.size() - first));
    }

    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vec3)), mesh.vertices().data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vec2)), uv.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Color32)), colours.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Color32), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[3]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return gpu;
}

GLuint GlRenderer::Upload(const Texture& texture) {
    GpuTexture& gpu = textures_[&texture];
    gpu.usedInFrame = frame_;
    if (gpu.name && gpu.revision == texture.revision()) return gpu.name;
    gpu.revision = texture.revision();
    if (!gpu.name) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Rows go up top first: texel row 0 is the picture's top row, as the shaders read it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    return gpu.name;
}

void GlRenderer::DrawSubmesh(const CameraView& view, const DrawPlace& place, const GpuMesh& mesh, int submesh,
                             const Material& material, bool lit) {
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= mesh.submeshes.size()) return;
    const auto [first, count] = mesh.submeshes[static_cast<std::size_t>(submesh)];
    if (count == 0) return;
    const Color tint = material.drawnColor();
    // Whatever the texture and vertex colours, a tint without alpha leaves every pixel as it was.
    if (!(tint.a > 0.0f)) return;
    const Texture* texture = material.mainTexture();
    const bool textured = texture && texture->hasPixels() && texture->width() > 0 && texture->height() > 0;
    const Vec2 scale = material.GetTextureScale("_MainTex");
    const Vec2 offset = material.GetTextureOffset("_MainTex");
    if (textured) glBindTexture(GL_TEXTURE_2D, Upload(*texture));
    if (view.orthographic) {
        const auto& u = programs_->fc;
        glUniformMatrix4fv(u.toClip, 1, GL_FALSE, place.toClip);
        SetColour(u.tint, tint);
        glUniform1i(u.textured, textured ? 1 : 0);
        if (textured) {
            glUniform2f(u.scale, scale.x, scale.y);
            glUniform2f(u.offset, offset.x, offset.y);
        }
    } else {
        const auto& u = programs_->sh;
        glUniformMatrix4fv(u.toClip, 1, GL_FALSE, place.toClip);
        glUniformMatrix4fv(u.toView, 1, GL_FALSE, place.toView);
        glUniformMatrix4fv(u.toWorld, 1, GL_FALSE, place.toWorld);
        SetColour(u.tint, tint);
        glUniform1i(u.lit, lit ? 1 : 0);
        glUniform1i(u.textured, textured ? 1 : 0);
        const float worldTile = material.GetFloat("_WorldTile");
        glUniform1i(u.worldTiled, textured && worldTile > 0.0f ? 1 : 0);
        glUniform1f(u.worldTile, worldTile);
        if (textured) {
            glUniform2f(u.scale, scale.x, scale.y);
            glUniform2f(u.offset, offset.x, offset.y);
        }
        // A see-through face does not hide what is drawn after it; an opaque one replaces what is there,
        // which needs no blending.
        const bool opaque = tint.a >= 1.0f;
        glDepthMask(opaque ? GL_TRUE : GL_FALSE);
        if (opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
    }
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

void GlRenderer::Draw(Runtime& runtime, bool intoWindow) {
    ++frame_;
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
    // takes bottom edges instead of top ones. Drawn one step of its 1/256-pixel grid higher, every
    // such tie falls as the capture's does and nothing else moves.
    const float tieShift = 2.0f * kTieShiftPixels / static_cast<float>(height_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    const RenderDevice& record = runtime.render();
    const auto& draws = record.draws();
    std::size_t next = 0;
    for (const Camera* camera : record.cameras()) {
        glDepthMask(GL_TRUE);
        switch (camera->clearFlags) {
            case CameraClearFlags::Skybox:
            case CameraClearFlags::SolidColor: {
                const Color& c = camera->backgroundColor;
                glClearColor(c.r, c.g, c.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Nothing:
                break;
        }
        const CameraView view = CameraView::Of(*camera);
        // A camera squeezed to nothing (a size, aspect or field of view of 0 or less) shows nothing.
        const bool drawable = view.halfWidth > 0.0f && view.halfHeight > 0.0f &&
                              std::isfinite(view.halfWidth) && std::isfinite(view.halfHeight) &&
                              view.farPlane > view.nearPlane;
        const glm::mat4 projection = Projection(view, tieShift);
        const glm::mat4 worldToView = WorldToView(view);
        if (view.orthographic) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glUseProgram(programs_->flatColour);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glUseProgram(programs_->shaded);
            const auto& u = programs_->sh;
            const DirectionalLight& light = record.light();
            glUniform3f(u.towardLight, light.towardLight.x, light.towardLight.y, light.towardLight.z);
            glUniform1f(u.ambient, light.ambient);
            glUniform1f(u.diffuse, light.diffuse);
            glUniform3f(u.eye, view.position.x, view.position.y, view.position.z);
        }
        const Renderer* current = nullptr;
        glm::mat4 toWorld(1.0f), toView(1.0f), toClip(1.0f);
        GpuMesh* mesh = nullptr;
        for (; next < draws.size() && draws[next].camera == camera; ++next) {
            const RenderDevice::Draw& draw = draws[next];
            if (!drawable) continue;
            if (draw.renderer != current) {
                current = draw.renderer;
                toWorld = current->object().transform().localToWorldMatrix();
                toView = worldToView * toWorld;
                toClip = projection * toView;
                mesh = &Upload(*draw.mesh);
            }
            const DrawPlace place{glm::value_ptr(toClip), glm::value_ptr(toView), glm::value_ptr(toWorld)};
            DrawSubmesh(view, place, *mesh, draw.submesh, *draw.material, draw.lit);
        }
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glUseProgram(programs_->gui);
    const auto& u = programs_->gu;
    glUniform2f(u.screen, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1f(u.tieShift, tieShift);
    glBindVertexArray(quadVao_);
    for (const RenderDevice::GuiDraw& gui : record.guiDraws()) {
        const Rect& r = gui.pixelsYDown;
        bool finite =
            std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
        if (!finite || r.width <= 0.0f || r.height <= 0.0f) continue;
        glUniform4f(u.rect, r.x, r.y, r.width, r.height);
        SetColour(u.tint, gui.tint);
        const bool textured = gui.texture && gui.texture->hasPixels();
        glUniform1i(u.textured, textured ? 1 : 0);
        if (textured) glBindTexture(GL_TEXTURE_2D, Upload(*gui.texture));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    Evict();
}

void GlRenderer::Evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.usedInFrame + kKeepFrames < frame_) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(4, it->second.buffers);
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
