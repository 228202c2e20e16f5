#include "engine/ui/WorldCanvasFollower.h"

namespace engine {

bool WorldCanvasFollower::AnchorPoint(glm::vec3& world) const {
    if (_target.handle() == Handle{}) {
        world = transform().position() + _offset;
        return true;
    }
    const Transform* target = _target.Get();
    if (!target) return false;
    world = target->position() + _offset;
    return true;
}

}  // namespace engine
