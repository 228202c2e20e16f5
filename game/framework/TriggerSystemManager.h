#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace Zanthe::AbstractSystem {

/// Base of a trigger zone that reacts only while a level runs: contacts that begin
/// before the start or after the finish are dropped for good (staying inside later does
/// not count as entering). The accessor Collider() hides the engine type inside
/// subclasses: name it engine::Collider there.
class TriggerSystemManager : public engine::Component {
public:
    engine::Collider* Collider() const { return _collider.Get(); }

    /// Runs OnAssignCollider.
    void Awake() override;
    /// Sets _collider.
    virtual void OnAssignCollider() = 0;
    /// After the physics step, once per new contact: passes it on while the level is started.
    void OnTriggerEnter(engine::Collider& other) override;
    /// The zone's reaction to something entering it during play. May destroy objects.
    virtual void OnTriggerFunction(engine::Collider& other) = 0;
    virtual void SetColliderActiveness(bool value);

protected:
    engine::Ref<engine::Collider> _collider;
};

}  // namespace Zanthe::AbstractSystem
