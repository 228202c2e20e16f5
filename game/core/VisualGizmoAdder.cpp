/*
 * Exposes the marker's radius to level data and adds no runtime behaviour.
 */
#include "game/core/VisualGizmoAdder.h"

#include "engine/data/Schema.h"

void VisualGizmoAdder::Describe(engine::SchemaBuilder<VisualGizmoAdder> schema) {
    schema.Field("_radius", &VisualGizmoAdder::_radius);
}
