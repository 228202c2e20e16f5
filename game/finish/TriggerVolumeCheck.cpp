/*
 * Shared load check for components that depend on a trigger volume, deferred so that it sees the
 * object's colliders.
 */
#include "game/finish/TriggerVolumeCheck.h"

#include "engine/data/LoadContext.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

void RequireTriggerVolume(const engine::Component& component, engine::LoadContext& ctx, const std::string& pointer,
                          const char* typeName) {
    const engine::Component* zone = &component;
    // The type name and pointer are copied, because the check runs after the caller's arguments
    // may be gone.
    ctx.DeferCheck([zone, pointer, name = std::string(typeName)](engine::LoadContext& c) {
        // One match is enough: a solid collider beside an enabled trigger passes, a disabled
        // trigger alone does not.
        for (engine::Collider* collider : zone->gameObject().GetComponents<engine::Collider>())
            if (collider->isTrigger() && collider->enabled()) return;
        c.Error(pointer, name + " on '" + zone->gameObject().name() +
                             "' has no trigger volume: add a collider with \"isTrigger\": true to its object");
    });
}
