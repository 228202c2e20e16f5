/*
 * Walks from the object up through its parents, putting each name in front, so the root comes
 * first.
 */
#include "engine/ui/UiObjectPath.h"

#include "engine/scene/GameObject.h"

namespace engine {

std::string UiObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace engine
