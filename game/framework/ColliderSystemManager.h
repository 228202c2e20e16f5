#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace Zanthe::AbstractSystem {

/// Base that switches a set of colliders on and off together; the subclass picks them.
class ColliderSystemManager : public engine::Component {
public:
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

    /// Runs OnCollidersAssign.
    void Awake() override;
    /// Fills _colliders.
    virtual void OnCollidersAssign() = 0;
    virtual void SetCollidersActiveness(bool value);

protected:
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

}  // namespace Zanthe::AbstractSystem
