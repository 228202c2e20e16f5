#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/data/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

/// Keeps a target in sight: on the object of the camera, it draws every renderer that
/// stands between the camera and the target (on the chosen layers) see-through, and
/// gives it its own materials back once the view is clear. The sight lines run from the
/// camera to the target's feet, middle and top (`targetHeight`).
class CameraOcclusionFade : public Component {
public:
    static void Describe(SchemaBuilder<CameraOcclusionFade> schema);
    CameraOcclusionFade() = default;

    /// After the camera brain placed the camera for this frame.
    static constexpr int kExecutionOrder = CameraBrain::kExecutionOrder + 1;
    int ExecutionOrder() const override { return kExecutionOrder; }

    Transform* target() const { return _target.Get(); }
    void SetTarget(Transform* target) { _target = target; }
    float fadeAlpha() const { return _fadeAlpha; }
    void SetFadeAlpha(float alpha) { _fadeAlpha = alpha; }
    /// Bit i set: renderers on layer i may be faded.
    uint32_t layerMask() const { return _layerMask; }
    void SetLayerMask(uint32_t mask) { _layerMask = mask; }

    /// Is this renderer drawn see-through now?
    bool IsFaded(const MeshRenderer& renderer) const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        std::vector<MeshRenderer::MaterialRef> own;     // what it had before
        std::vector<MeshRenderer::MaterialRef> shown;   // the see-through copies put in
    };
    /// `model`: the renderer's localToWorldMatrix.
    bool Hides(const MeshRenderer& renderer, const glm::mat4& model, const glm::vec3& eye, const glm::vec3* points,
               int count) const;
    MeshRenderer::MaterialRef SeeThrough(const MeshRenderer::MaterialRef& material);
    void Restore(Faded& faded);

    Ref<Transform> _target;
    float _targetHeight = 1.8f;
    float _fadeAlpha = 0.3f;
    uint32_t _layerMask = 1u;  // the Default layer

    std::vector<Faded> _faded;
    std::map<const Material*, std::pair<MeshRenderer::MaterialRef, MeshRenderer::MaterialRef>> _copies;
};

}  // namespace engine
