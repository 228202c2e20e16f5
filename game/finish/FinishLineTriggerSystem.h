#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "game/framework/TriggerSystemManager.h"

namespace FinishLineSystem {

class FinishLine;

/// The finish line's trigger zone. It reacts to nothing yet: the finish gate wins the
/// level; this zone is where a reaction to crossing the line would go.
class FinishLineTriggerSystem : public Zanthe::AbstractSystem::TriggerSystemManager {
public:
    static void Describe(engine::SchemaBuilder<FinishLineTriggerSystem> schema);
    FinishLine* FinishLineOf() const { return _finishLine.Get(); }

    /// The base step, then finds the FinishLine on its own object.
    void Awake() override;
    /// The collider on its own object.
    void OnAssignCollider() override;
    void OnTriggerFunction(engine::Collider& other) override;

private:
    engine::Ref<FinishLine> _finishLine;
};

}  // namespace FinishLineSystem
