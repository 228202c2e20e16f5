#include "engine/camera/CameraOcclusionFade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct LocalBox {
    glm::vec3 low{0.0f}, high{0.0f};
};

const LocalBox& BoundsOf(PrimitiveMesh mesh) {
    static std::array<LocalBox, kPrimitiveMeshCount> boxes;
    static std::array<bool, kPrimitiveMeshCount> known{};
    const int i = static_cast<int>(mesh);
    if (!known[i]) {
        known[i] = true;
        const MeshData& data = PrimitiveMeshes::Get(mesh);
        if (!data.vertices.empty()) {
            boxes[i].low = boxes[i].high = data.vertices.front().position;
            for (const MeshVertex& v : data.vertices) {
                boxes[i].low = glm::min(boxes[i].low, v.position);
                boxes[i].high = glm::max(boxes[i].high, v.position);
            }
        }
    }
    return boxes[i];
}

// Does the segment from a to b pass through the box? (Slabs, in the box's own space.)
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const LocalBox& box) {
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-8f) {
            if (a[axis] < box.low[axis] || a[axis] > box.high[axis]) return false;
            continue;
        }
        float t0 = (box.low[axis] - a[axis]) / d[axis];
        float t1 = (box.high[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The distance from `p` to the segment from a to b.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The box round the sight lines from the eye to the target's points, and whether a
// sphere can come near any of them: most renderers of a level are far from the lines,
// and this rules them out with a few comparisons before any length or inverse is taken.
struct SightBox {
    glm::vec3 low{0.0f}, high{0.0f};

    SightBox(const glm::vec3& eye, const glm::vec3* points, int count) : low(eye), high(eye) {
        for (int i = 0; i < count; ++i) {
            low = glm::min(low, points[i]);
            high = glm::max(high, points[i]);
        }
    }
    /// False only when a sphere round `centre` of radius sqrt(radiusSquared) misses the box.
    bool MayReach(const glm::vec3& centre, float radiusSquared) const {
        const glm::vec3 outside = glm::max(low - centre, glm::max(centre - high, glm::vec3(0.0f)));
        // A little slack keeps this test from ruling out what the exact one, rounded its
        // own way, would still take.
        return glm::dot(outside, outside) <= radiusSquared * 1.001f + 1e-6f;
    }
};

float BoundsRadiusOf(PrimitiveMesh mesh) {
    static std::array<float, kPrimitiveMeshCount> radii;
    static std::array<bool, kPrimitiveMeshCount> known{};
    const int i = static_cast<int>(mesh);
    if (!known[i]) {
        known[i] = true;
        radii[i] = PrimitiveMeshes::Get(mesh).boundsRadius;
    }
    return radii[i];
}

}  // namespace

bool CameraOcclusionFade::Hides(const MeshRenderer& renderer, const glm::mat4& model, const glm::vec3& eye,
                                const glm::vec3* points, int count) const {
    const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2])));
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
    // Most renderers are nowhere near the sight lines: a sphere round each rules them out
    // before the exact test in the renderer's own space.
    const float reach = BoundsRadiusOf(renderer.mesh()) * std::max(scale.x, std::max(scale.y, scale.z));
    const glm::vec3 centre(model[3]);
    bool near = false;
    for (int i = 0; i < count && !near; ++i) near = DistanceToSegment(centre, eye, points[i]) <= reach;
    if (!near) return false;
    const glm::mat4 toLocal = glm::inverse(model);
    const glm::vec3 a = glm::vec3(toLocal * glm::vec4(eye, 1.0f));
    const LocalBox& box = BoundsOf(renderer.mesh());
    for (int i = 0; i < count; ++i)
        if (SegmentHitsBox(a, glm::vec3(toLocal * glm::vec4(points[i], 1.0f)), box)) return true;
    return false;
}

MeshRenderer::MaterialRef CameraOcclusionFade::SeeThrough(const MeshRenderer::MaterialRef& material) {
    if (!material) return material;
    auto it = _copies.find(material.get());
    if (it != _copies.end()) return it->second.second;
    auto copy = std::make_shared<Material>(*material);
    copy->color.a = std::min(copy->color.a, _fadeAlpha);
    // The original is held with its copy, so its address never names another material.
    _copies.emplace(material.get(), std::make_pair(material, copy));
    return copy;
}

void CameraOcclusionFade::Restore(Faded& faded) {
    MeshRenderer* renderer = faded.renderer.Get();
    if (!renderer) return;
    std::vector<MeshRenderer::MaterialRef> now = renderer->materials();
    // A slot that other code swapped since (a hit flash) keeps what it was given.
    for (size_t i = 0; i < now.size() && i < faded.shown.size() && i < faded.own.size(); ++i)
        if (now[i] == faded.shown[i]) now[i] = faded.own[i];
    renderer->SetMaterials(std::move(now));
}

bool CameraOcclusionFade::IsFaded(const MeshRenderer& renderer) const {
    return std::any_of(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer.Get() == &renderer; });
}

void CameraOcclusionFade::LateUpdate() {
    Transform* target = _target.Get();
    Camera* camera = GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    std::vector<MeshRenderer*> hiding;
    if (target && camera) {
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 base = target->position();
        const glm::vec3 points[3] = {base + glm::vec3(0.0f, 0.1f, 0.0f), base + glm::vec3(0.0f, 0.5f * _targetHeight, 0.0f),
                                     base + glm::vec3(0.0f, _targetHeight, 0.0f)};
        const SightBox sight(eye, points, 3);
        // The draw states keep each shape's world matrix and bounds until its transform
        // moves: the walls stand still, and building their matrices anew each frame was
        // most of this pass. Same order as the renderer list.
        for (RendererDrawState& state : MeshRenderer::drawStates()) {
            MeshRenderer* renderer = state.renderer;
            const GameObject& go = renderer->gameObject();
            if (go.layer() < 0 || go.layer() > 31 || !(_layerMask & (1u << go.layer()))) continue;
            // Never the target itself; asked first, since its rig moves every frame.
            if (state.transform->IsChildOf(*target)) continue;
            if (state.transform->poseVersion() != state.poseVersion) state.Rebuild(BoundsRadiusOf(state.mesh));
            if (!sight.MayReach(state.centre, state.radius * state.radius)) continue;
            if (Hides(*renderer, state.model, eye, points, 3)) hiding.push_back(renderer);
        }
    }
    // Give back what no longer hides the target; forget what was destroyed.
    std::erase_if(_faded, [&](Faded& f) {
        MeshRenderer* renderer = f.renderer.Get();
        if (!renderer) return true;
        if (std::find(hiding.begin(), hiding.end(), renderer) != hiding.end()) return false;
        Restore(f);
        return true;
    });
    for (MeshRenderer* renderer : hiding) {
        if (IsFaded(*renderer)) continue;
        Faded faded{renderer, renderer->materials(), {}};
        for (const auto& material : faded.own) faded.shown.push_back(SeeThrough(material));
        renderer->SetMaterials(faded.shown);
        _faded.push_back(std::move(faded));
    }
}

void CameraOcclusionFade::OnDisable() {
    for (Faded& f : _faded) Restore(f);
    _faded.clear();
}

void CameraOcclusionFade::Describe(SchemaBuilder<CameraOcclusionFade> schema) {
    schema.Field("target", &CameraOcclusionFade::_target)
        .Field("targetHeight", &CameraOcclusionFade::_targetHeight)
        .Field("fadeAlpha", &CameraOcclusionFade::_fadeAlpha)
        .Custom("layers", [](CameraOcclusionFade& f, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            if (!j.is_array()) return ctx.TypeError(p, "an array of layer names", j);
            uint32_t mask = 0;
            for (size_t i = 0; i < j.size(); ++i) {
                const std::string at = p + "/" + std::to_string(i);
                if (!j[i].is_string()) return ctx.TypeError(at, "a layer name", j[i]);
                const int layer = ctx.library() ? ctx.library()->LayerIndex(j[i].get<std::string>())
                                                : (j[i].get<std::string>() == "Default" ? 0 : -1);
                if (layer < 0) return ctx.Error(at, "names no layer of build.json: \"" + j[i].get<std::string>() + "\"");
                mask |= 1u << layer;
            }
            f._layerMask = mask;
            return true;
        })
        .Check([](const CameraOcclusionFade& f, LoadContext& ctx, const std::string& p) {
            if (!(f._fadeAlpha >= 0.0f && f._fadeAlpha <= 1.0f)) ctx.Error(p + "/fadeAlpha", "must be between 0 and 1");
            if (f._targetHeight < 0.0f) ctx.Error(p + "/targetHeight", "must not be negative");
        });
}

}  // namespace engine
