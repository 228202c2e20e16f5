/*
 * Reads the designer's flag once, in Awake, so the field has to be loaded before that step.
 */
#include "game/core/Undestroyable.h"

#include "engine/data/Schema.h"
#include "engine/scene/SceneManager.h"

void Undestroyable::Awake() {
    if (_isUndestroyable) engine::DontDestroyOnLoad(&gameObject());
}

void Undestroyable::Describe(engine::SchemaBuilder<Undestroyable> schema) {
    schema.Field("_isUndestroyable", &Undestroyable::_isUndestroyable);
}
