#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

/// Keeps its object across scene switches when the designer says so.
class Undestroyable : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<Undestroyable> schema);
    bool IsUndestroyable() const { return _isUndestroyable; }
    void Awake() override;

private:
    bool _isUndestroyable = false;
};
