#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

/// A level editor's marker (a blue sphere of `_radius` in the editor's view); nothing in play.
class VisualGizmoAdder : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<VisualGizmoAdder> schema);
    float Radius() const { return _radius; }

private:
    float _radius = 2.0f;
};
