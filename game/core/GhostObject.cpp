/*
 * Copies the target's world position onto this object on each Update; while no target resolves,
 * the object stays where it is.
 */
#include "game/core/GhostObject.h"

#include "engine/data/Schema.h"
#include "engine/scene/Transform.h"

void GhostObject::Update() {
    if (engine::Transform* target = _targetTransform.Get()) transform().SetPosition(target->position());
}

void GhostObject::Describe(engine::SchemaBuilder<GhostObject> schema) {
    schema.Field("_targetTransform", &GhostObject::_targetTransform);
}
