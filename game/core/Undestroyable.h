#pragma once
#include "engine/scene/Component.h"

/// Keeps its object across scene switches when the designer says so.
class Undestroyable : public engine::Component {
public:
    bool IsUndestroyable() const { return _isUndestroyable; }
    void Awake() override;

private:
    friend void RegisterCoreComponents();
    bool _isUndestroyable = false;
};
