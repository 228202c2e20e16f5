/*
 * Supplies the trigger base class with this object's collider, keeps a reference to the finish
 * line beside it, and has the load check demand an enabled trigger collider.
 */
#include "game/finish/FinishLineTriggerSystem.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "game/finish/FinishLine.h"
#include "game/finish/TriggerVolumeCheck.h"

namespace FinishLineSystem {

void FinishLineTriggerSystem::Awake() {
    TriggerSystemManager::Awake();
    _finishLine = GetComponent<FinishLine>();
}

// _collider is inherited, not a member of this class.
void FinishLineTriggerSystem::OnAssignCollider() { _collider = GetComponent<engine::Collider>(); }

void FinishLineTriggerSystem::OnTriggerFunction(engine::Collider& /*other*/) {}

void FinishLineTriggerSystem::Describe(engine::SchemaBuilder<FinishLineTriggerSystem> schema) {
    schema.Check([](const FinishLineTriggerSystem& zone, engine::LoadContext& ctx, const std::string& p) {
        RequireTriggerVolume(zone, ctx, p, "FinishLineTriggerSystem");
    });
}

}  // namespace FinishLineSystem
