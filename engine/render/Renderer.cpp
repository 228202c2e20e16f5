/*
 * Turns a frame's DrawList into GL calls and can read the finished frame back. The constructor has
 * Gpu::Init make the programs, buffers and shadow map; if that fails, Draw still builds the list
 * and clears the window. In a full frame, Draw uploads the instances first, because the shadow and
 * scene passes all read ranges of that one buffer. The shadow map comes next because the scene
 * samples it, then opaque shapes, transparent shapes, particles and UI. GL state carries over from
 * pass to pass, so a pass that changes depth writes or culling puts them back. A current GL
 * context is needed throughout, including in the destructor.
 */
#include <epoxy/gl.h>

#include "engine/render/Renderer.h"

#include <array>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiPass.h"
#include "engine/render/UiDrawList.h"

namespace engine {

namespace {

// One shape's GL names. They stay 0 until Init fills them, and GL's delete calls ignore 0, so the
// destructor can run after an Init that stopped early.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// Instance attributes follow the vertex ones: the model's four columns, colour, emission.
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 6;

// Writes into the bound vertex array and records the buffer bound to GL_ARRAY_BUFFER, so both must
// be bound first. It relies on MeshInstance starting with six consecutive vec4s: with offset 0,
// colour (i = 4) is read from byte 64.
void PointInstanceAttributes(size_t byteOffset) {
    for (GLuint i = 0; i < kInstanceAttributes; ++i)
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(byteOffset + i * sizeof(glm::vec4)));
}

}  // namespace

// Everything that lives on the GL side, kept out of the header so that its users need no GL types.
struct Renderer::Gpu {
    std::array<GpuMesh, kPrimitiveMeshCount> meshes;
    GLuint instanceBuffer = 0;

    GlProgram meshProgram;
    // Uniform locations of meshProgram. Init fills them by position, so the order here must match
    // the initialiser there.
    struct {
        int viewProjection, shadowViewProjection, lightDirection, lightColor, ambientColor, shadows, shadowStrength,
            shadowTexel;
    } mesh{};
    GlProgram depthProgram;
    int depthViewProjection = -1;
    GLuint shadowTexture = 0;
    GLuint shadowFramebuffer = 0;

    GlProgram particleProgram;
    int particleViewProjection = -1, particleRight = -1, particleUp = -1;
    GLuint particleVao = 0, particleCorners = 0, particleInstances = 0;

    UiPass ui;
    UiDrawList uiList;

    // Byte position in instanceBuffer of each shape's first instance, one table per pass.
    // UploadInstances rewrites them each time, so they fit only the list last uploaded.
    std::array<size_t, kPrimitiveMeshCount> opaqueOffset{}, transparentOffset{}, casterOffset{};

    bool Init(std::string& error);
    ~Gpu();
    void UploadInstances(const DrawList& list);
    int DrawBatches(const std::array<std::vector<MeshInstance>, kPrimitiveMeshCount>& batches,
                    const std::array<size_t, kPrimitiveMeshCount>& offsets);
    int DrawShadowMap(const DrawList& list);
    int DrawScene(const DrawList& list);
    int DrawParticles(const DrawList& list);
};

// Stops at the first failure and returns false; whatever was made by then is left to the
// destructor.
bool Renderer::Gpu::Init(std::string& error) {
    if (!meshProgram.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !depthProgram.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, error) ||
        !particleProgram.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment, error) ||
        !ui.Init(error))
        return false;
    mesh = {meshProgram.Uniform("uViewProjection"), meshProgram.Uniform("uShadowViewProjection"),
            meshProgram.Uniform("uLightDirection"), meshProgram.Uniform("uLightColor"),
            meshProgram.Uniform("uAmbientColor"),   meshProgram.Uniform("uShadows"),
            meshProgram.Uniform("uShadowStrength"), meshProgram.Uniform("uShadowTexel")};
    // glUniform1i acts on the program in use, so Use has to come first. The value stays with the
    // program, and 1 matches the GL_TEXTURE1 unit that DrawScene binds the shadow map to.
    meshProgram.Use();
    glUniform1i(meshProgram.Uniform("uShadowMap"), 1);
    depthViewProjection = depthProgram.Uniform("uViewProjection");
    particleViewProjection = particleProgram.Uniform("uViewProjection");
    particleRight = particleProgram.Uniform("uCameraRight");
    particleUp = particleProgram.Uniform("uCameraUp");

    // Shared by all shapes and made before the loop, since each vertex array records it as the
    // source of its instance attributes.
    glGenBuffers(1, &instanceBuffer);
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const MeshData& data = PrimitiveMeshes::Get(static_cast<PrimitiveMesh>(i));
        GpuMesh& m = meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // The index buffer binding is part of the vertex array's state, so this must happen while
        // m.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // Attribute pointers capture the buffer bound at the time of the call. Attributes 0 and 1
        // keep the shape's vertices, and those set from here on read instances.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (GLuint a = 0; a < kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(kFirstInstanceAttribute + a);
            // Divisor 1 advances the attribute once per instance rather than once per vertex.
            glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
        }
        // Only a starting value: DrawBatches points these at the batch's real offset before each
        // draw.
        PointInstanceAttributes(0);
    }

    // Depth compare with linear filtering: each of the shader's taps is already a 2x2 PCF.
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this texture through a sampler2DShadow, which needs compare mode. With
    // GL_LEQUAL a tap gives 1 where the surface is no farther from the light than the stored
    // depth, so 1 means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has depth only. Some GL versions call it incomplete while its draw or read
    // buffer names a colour attachment that is not there.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Goes back to the window's framebuffer before the status is judged, so the failure path
    // leaves it bound too.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "shadow map framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }

    // Corners of a unit square in triangle strip order: lower left, lower right, upper left, upper
    // right. The vertex shader scales them by the particle's size.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleCorners);
    glGenBuffers(1, &particleInstances);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glEnableVertexAttribArray(1);
    // Reads four floats from position onward; the shader takes the first three as the centre and
    // the fourth as the size, so the size must directly follow position in ParticleInstance.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    // GL keeps an error flag until it is queried, so this one check covers all the calls above,
    // and would also report an error left over from before Init.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while making the renderer's resources";
        return false;
    }
    return true;
}

Renderer::Gpu::~Gpu() {
    for (GpuMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteBuffers(1, &particleCorners);
    glDeleteBuffers(1, &particleInstances);
}

// Packs the three passes into one buffer in two steps, because the total must be known before the
// store is allocated. With 3 opaque cubes and 2 opaque spheres, cubes start at instance 0, spheres
// at 3, and the next shape at 5, each times sizeof(MeshInstance). An empty batch gets an offset
// but takes no room.
void Renderer::Gpu::UploadInstances(const DrawList& list) {
    size_t total = 0;
    auto place = [&](const auto& batches, auto& offsets) {
        for (int i = 0; i < kPrimitiveMeshCount; ++i) {
            offsets[i] = total * sizeof(MeshInstance);
            total += batches[i].size();
        }
    };
    // The total runs on through the three calls, so their order sets the buffer layout.
    place(list.opaque, opaqueOffset);
    place(list.transparent, transparentOffset);
    place(list.casters, casterOffset);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each frame, so the driver never waits for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    auto copy = [&](const auto& batches, const auto& offsets) {
        for (int i = 0; i < kPrimitiveMeshCount; ++i)
            if (!batches[i].empty())
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[i]),
                                static_cast<GLsizeiptr>(batches[i].size() * sizeof(MeshInstance)), batches[i].data());
    };
    copy(list.opaque, opaqueOffset);
    copy(list.transparent, transparentOffset);
    copy(list.casters, casterOffset);
}

// Issues one instanced draw per shape that has instances and returns how many it made. The caller
// sets the program, uniforms, blending and depth state, and the offsets must be those
// UploadInstances computed for these same batches.
int Renderer::Gpu::DrawBatches(const std::array<std::vector<MeshInstance>, kPrimitiveMeshCount>& batches,
                               const std::array<size_t, kPrimitiveMeshCount>& offsets) {
    int calls = 0;
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        if (batches[i].empty()) continue;
        glBindVertexArray(meshes[i].vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // The draw call takes no first-instance argument, so the start of the batch is given
        // through the attribute pointers instead.
        PointInstanceAttributes(offsets[i]);
        glDrawElementsInstanced(GL_TRIANGLES, meshes[i].indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batches[i].size()));
        ++calls;
    }
    return calls;
}

// Renders the casters' depth as seen from the light. It leaves the viewport at shadow map size,
// which Draw sets back before the main pass.
int Renderer::Gpu::DrawShadowMap(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so with writes off the old shadow map would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthProgram.Use();
    glUniformMatrix4fv(depthViewProjection, 1, GL_FALSE, glm::value_ptr(list.shadowViewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    const int calls = DrawBatches(list.casters, casterOffset);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return calls;
}

int Renderer::Gpu::DrawScene(const DrawList& list) {
    meshProgram.Use();
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniformMatrix4fv(mesh.shadowViewProjection, 1, GL_FALSE, glm::value_ptr(list.shadowViewProjection));
    glUniform3fv(mesh.lightDirection, 1, glm::value_ptr(list.lightDirection));
    glUniform3fv(mesh.lightColor, 1, glm::value_ptr(list.lightColor));
    glUniform3fv(mesh.ambientColor, 1, glm::value_ptr(list.ambientColor));
    glUniform1i(mesh.shadows, list.shadows ? 1 : 0);
    glUniform1f(mesh.shadowStrength, list.shadowStrength);
    // One texel's step in texture coordinates, 1/1024 or about 0.00098, by which the shader spaces
    // its taps.
    glUniform2f(mesh.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Unit 0 is made active again so that later texture binds do not replace the shadow map on
    // unit 1.
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    int calls = DrawBatches(list.opaque, opaqueOffset);
    // See-through surfaces last, over everything opaque, without hiding each other.
    glEnable(GL_BLEND);
    // Colour mixes by source alpha, while alpha uses a factor of one so that coverage adds up:
    // 0.25 over an opaque 1 gives 0.25 + 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    calls += DrawBatches(list.transparent, transparentOffset);
    glDepthMask(GL_TRUE);
    return calls;
}

// Draws all particles in one instanced call. It runs after DrawScene, so the depth test hides
// particles behind opaque shapes.
int Renderer::Gpu::DrawParticles(const DrawList& list) {
    if (list.particles.empty()) return 0;
    particleProgram.Use();
    glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform3fv(particleRight, 1, glm::value_ptr(list.cameraRight));
    glUniform3fv(particleUp, 1, glm::value_ptr(list.cameraUp));
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.particles.size() * sizeof(ParticleInstance)),
                 list.particles.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The strip's first triangle runs counter-clockwise on screen, which the GL_CW front face set
    // in Draw would cull.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.particles.size()));
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    return 1;
}

Renderer::Renderer() : _gpu(std::make_unique<Gpu>()), _list(std::make_unique<DrawList>()) {
    // Set before Init, so TryInstance also returns a renderer whose setup failed; callers can ask
    // ok().
    _instance = this;
    if (!_gpu->Init(_initError)) {
        // ok() means an empty error text, so a failure without a message must still get one.
        if (_initError.empty()) _initError = "unknown failure";
        Log::Error("renderer: " + _initError + "; frames will be blank");
    }
}

// The GL objects go first, while the context must still be current. The comparison keeps an older
// renderer from clearing the pointer to a newer one.
Renderer::~Renderer() {
    _gpu.reset();
    if (_instance == this) _instance = nullptr;
}

const DrawList& Renderer::lastDrawList() const { return *_list; }

void Renderer::Draw(int drawableWidth, int drawableHeight) {
    _lastDrawCalls = 0;
    // A drawable of size 0 becomes 1 x 1, which keeps the aspect ratio below from dividing by
    // zero.
    const int width = drawableWidth > 0 ? drawableWidth : 1, height = drawableHeight > 0 ? drawableHeight : 1;
    _width = width;
    _height = height;
    BuildDrawList(*_list, static_cast<float>(width) / static_cast<float>(height), kShadowMapSize);
    const DrawList& list = *_list;

    // Shapes are clockwise from outside (left-handed world); the back faces are never seen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const bool drawScene = ok() && list.hasCamera;
    if (drawScene) {
        _gpu->UploadInstances(list);
        if (list.shadows) _lastDrawCalls += _gpu->DrawShadowMap(list);
    }

    // The shadow pass changed the viewport, so target and size are set here whether or not it ran.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const glm::vec4 clear = list.hasCamera ? list.clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Comes after the clear, so a failed setup still gives a cleared frame. A missing camera skips
    // only the scene, and the UI is drawn over black.
    if (!ok()) return;

    if (drawScene) {
        _lastDrawCalls += _gpu->DrawScene(list);
        _lastDrawCalls += _gpu->DrawParticles(list);
    }
    // Emptied here so that the source adds to a clean list and last frame's quads do not pile up.
    _gpu->uiList.items.clear();
    _gpu->uiList.textures.clear();
    if (_uiSource) _uiSource(_gpu->uiList);
    _lastDrawCalls += _gpu->ui.Draw(_gpu->uiList, width, height);
    glBindVertexArray(0);
}

void Renderer::ReadPixels(std::vector<uint8_t>& rgba) const {
    const int w = _width, h = _height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from row 2.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[y * row], &bottomUp[(h - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    std::vector<uint8_t> rgba;
    ReadPixels(rgba);
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    // Drops every fourth byte, since the PNG is written with three channels: the pixel at byte 8
    // moves to byte 6.
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    if (!stbi_write_png(path.c_str(), _width, _height, 3, rgb.data(), _width * 3)) {
        error = path + ": cannot write the screenshot (missing folder or no permission?)";
        return false;
    }
    return true;
}

std::string Renderer::DriverName() {
    // glGetString gives null on an error, which becomes an empty string here.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace engine
