/*
 * Adds the offset, in world axes, to the position of the target or of this object.
 */
#include "engine/ui/WorldCanvasFollower.h"

#include "engine/data/Schema.h"

namespace engine {

bool WorldCanvasFollower::AnchorPoint(glm::vec3& world) const {
    // An empty handle means no target was set; one that is set but gone fails below, leaving
    // `world` untouched.
    if (_target.handle() == Handle{}) {
        world = transform().position() + _offset;
        return true;
    }
    const Transform* target = _target.Get();
    if (!target) return false;
    world = target->position() + _offset;
    return true;
}

void WorldCanvasFollower::Describe(SchemaBuilder<WorldCanvasFollower> schema) {
    schema.Field("target", &WorldCanvasFollower::_target).Field("offset", &WorldCanvasFollower::_offset);
}

}  // namespace engine
