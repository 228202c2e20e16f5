#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Casters up to this far behind the shadowed region (towards the light) still throw
// shadows into it: tall walls and objects just off screen.
constexpr float kCasterReach = 30.0f;

// How many renderers ahead the gathering loop asks for a transform's memory.
constexpr size_t kFetchAhead = 16;

// A transform's version and world pose span its first two cache lines.
void Prefetch(const Transform* t) {
    __builtin_prefetch(t);
    __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
}

struct Frustum {
    std::array<glm::vec4, 6> planes;  // inside: dot(xyz, p) + w >= 0

    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};  // GL clip: depth -1..1
        for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    }
    bool Touches(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

/// The box the shadow map covers: the camera's view out to the shadow distance, seen
/// from the light. Fits a sphere around that slice so the box does not change size as
/// the camera turns.
struct ShadowBox {
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    float halfSize = 1.0f;
    float depth = 1.0f;

    bool Touches(const glm::vec3& centre, float radius) const {
        const glm::vec3 p = glm::vec3(view * glm::vec4(centre, 1.0f));
        return std::abs(p.x) <= halfSize + radius && std::abs(p.y) <= halfSize + radius && p.z + radius >= 0.0f &&
               p.z - radius <= depth;
    }
};

ShadowBox FitShadowBox(const Camera& camera, const glm::mat4& viewProjection, const glm::vec3& lightDir,
                       float shadowDistance, int mapSize) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    const float nearPlane = camera.nearClipPlane();
    const float farPlane = std::min(camera.farClipPlane(), std::max(shadowDistance, nearPlane + 0.01f));
    std::array<glm::vec3, 8> corners;
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 a = inverse * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 b = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 nearCorner = glm::vec3(a) / a.w, farCorner = glm::vec3(b) / b.w;
            // Depth along forward grows linearly along each corner ray.
            const float dn = glm::dot(nearCorner - eye, forward), df = glm::dot(farCorner - eye, forward);
            const float t = df > dn ? (farPlane - dn) / (df - dn) : 1.0f;
            corners[n++] = nearCorner;
            corners[n++] = nearCorner + (farCorner - nearCorner) * t;
        }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius * 4.0f) / 4.0f;  // steps, so the texel size does not creep frame to frame

    ShadowBox box;
    box.halfSize = radius;
    box.depth = 2.0f * radius + kCasterReach;
    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    box.view = glm::lookAtLH(centre - lightDir * (radius + kCasterReach), centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, box.depth);
    // Snap the world origin to a texel, so a moving camera slides the map in whole texels.
    glm::vec4 origin = projection * box.view * glm::vec4(0, 0, 0, 1);
    const float half = static_cast<float>(mapSize) * 0.5f;
    const glm::vec2 texel(origin.x * half, origin.y * half);
    const glm::vec2 offset = (glm::round(texel) - texel) / half;
    projection[3][0] += offset.x;
    projection[3][1] += offset.y;
    box.viewProjection = projection * box.view;
    box.halfSize += 2.0f * radius / static_cast<float>(mapSize);  // the snap moved the box by under a texel
    return box;
}

}  // namespace

void DrawList::Clear() {
    hasCamera = hasLight = shadows = false;
    for (auto* group : {&opaque, &transparent, &casters})
        for (auto& batch : *group) batch.clear();
    particles.clear();
    renderersGathered = renderersCulled = renderersRebuilt = 0;
}

int DrawList::instanceCount() const {
    int total = 0;
    for (const auto* group : {&opaque, &transparent, &casters})
        for (const auto& batch : *group) total += static_cast<int>(batch.size());
    return total;
}

void BuildDrawList(DrawList& out, float aspect, int shadowMapSize) {
    out.Clear();
    Camera* camera = Camera::main();
    if (!camera) return;
    out.hasCamera = true;
    out.clearColor = camera->backgroundColor();
    out.view = camera->ViewMatrix();
    out.projection = camera->ProjectionMatrix(aspect);
    out.viewProjection = out.projection * out.view;
    out.cameraPosition = camera->transform().position();
    out.cameraRight = camera->transform().right();
    out.cameraUp = camera->transform().up();
    const Frustum frustum(out.viewProjection);
    const glm::vec3 cameraForward = camera->transform().forward();

    ShadowBox shadowBox;
    if (Light* light = Light::main()) {
        out.hasLight = true;
        out.lightDirection = glm::normalize(light->direction());
        out.lightColor = light->color() * light->intensity();
        out.ambientColor = light->ambientColor();
        out.shadows = light->shadows() && light->shadowStrength() > 0.0f;
        out.shadowStrength = std::clamp(light->shadowStrength(), 0.0f, 1.0f);
        if (out.shadows) {
            shadowBox = FitShadowBox(*camera, out.viewProjection, out.lightDirection, light->shadowDistance(), shadowMapSize);
            out.shadowViewProjection = shadowBox.viewProjection;
        }
    }

    std::array<float, kPrimitiveMeshCount> meshRadius;
    for (int i = 0; i < kPrimitiveMeshCount; ++i) meshRadius[i] = PrimitiveMeshes::Get(static_cast<PrimitiveMesh>(i)).boundsRadius;

    std::vector<RendererDrawState>& states = MeshRenderer::drawStates();
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        // A horde's transforms lie all over the heap and most are out of cache by now: ask
        // for them well before they are read, and for their parents once they are in.
        if (i + kFetchAhead < count) Prefetch(states[i + kFetchAhead].transform);
        if (i + kFetchAhead / 2 < count)
            if (const Transform* parent = states[i + kFetchAhead / 2].transform->parent()) Prefetch(parent);
        RendererDrawState& state = states[i];
        ++out.renderersGathered;
        const int mesh = static_cast<int>(state.mesh);
        if (state.transform->poseVersion() != state.poseVersion) {
            state.Rebuild(meshRadius[mesh]);
            ++out.renderersRebuilt;
        }
        const bool inView = frustum.Touches(state.centre, state.radius);
        const bool casts = out.shadows && state.castShadows && shadowBox.Touches(state.centre, state.radius);
        if (!inView && !casts) {
            ++out.renderersCulled;
            continue;
        }
        const Material& material = state.renderer->drawnMaterial();
        const MeshInstance instance{state.model, material.color, glm::vec4(material.emission, 0.0f)};
        // A see-through surface still darkens the ground: shadows ignore alpha.
        if (casts) out.casters[mesh].push_back(instance);
        if (!inView) {
            ++out.renderersCulled;
            continue;
        }
        (material.transparent() ? out.transparent : out.opaque)[mesh].push_back(instance);
    }

    for (auto& batch : out.transparent)
        std::sort(batch.begin(), batch.end(), [&](const MeshInstance& a, const MeshInstance& b) {
            return glm::dot(glm::vec3(a.model[3]) - out.cameraPosition, cameraForward) >
                   glm::dot(glm::vec3(b.model[3]) - out.cameraPosition, cameraForward);
        });

    for (const ParticleSystem* system : ParticleSystem::enabledSystems()) {
        if (system->particles().empty() || system->IsMarkedForDestroy()) continue;
        const bool world = system->worldSpace();
        const glm::mat4& model = system->transform().localToWorldMatrix();
        for (const ParticleSystem::Particle& p : system->particles()) {
            const glm::vec3 position = world ? p.position : glm::vec3(model * glm::vec4(p.position, 1.0f));
            if (p.size <= 0.0f || p.color.a <= 0.0f || !frustum.Touches(position, p.size * 0.5f)) continue;
            out.particles.push_back({position, p.size, p.color});
        }
    }

}

}  // namespace engine
