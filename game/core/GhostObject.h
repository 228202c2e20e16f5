#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Follows another object's world position every frame (not its rotation or scale).
class GhostObject : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<GhostObject> schema);
    void SetTarget(engine::Transform* target) { _targetTransform = target; }
    void Update() override;

private:
    engine::Ref<engine::Transform> _targetTransform;
};
