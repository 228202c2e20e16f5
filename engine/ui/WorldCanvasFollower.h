#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

/// Pins a world-space canvas (a label, a health bar) above a target that it need not be
/// a child of. Without a target the canvas follows its own position.
class WorldCanvasFollower final : public Component {
public:
    static void Describe(SchemaBuilder<WorldCanvasFollower> schema);
    WorldCanvasFollower() = default;

    void SetTarget(Transform* target) { _target = target; UiLayout::TreeChanged(); }
    Transform* target() const { return _target.Get(); }
    /// World units from the target's position to the canvas's anchor point.
    void SetOffset(const glm::vec3& offset) { _offset = offset; UiLayout::TreeChanged(); }
    glm::vec3 offset() const { return _offset; }

    /// Where the canvas is pinned; false once a target it was given no longer exists.
    bool AnchorPoint(glm::vec3& world) const;
    /// The transform AnchorPoint reads: the target, or this object's own without one;
    /// null once the target is gone.
    const Transform* AnchorTransform() const {
        return _target.handle() == Handle{} ? &transform() : _target.Get();
    }

    // Switched on or off, it moves where the canvas is placed.
    void OnEnable() override { UiLayout::TreeChanged(); }
    void OnDisable() override { UiLayout::TreeChanged(); }

private:
    Ref<Transform> _target;
    glm::vec3 _offset{0.0f};
};

}  // namespace engine
