/*
 * Translates between layer names and numbers through the running physics world; without one, only
 * "Default" as layer 0 is known.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    if (auto* world = PhysicsWorld::TryInstance()) return world->layers().Find(name);
    return name == "Default" ? 0 : -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (auto* world = PhysicsWorld::TryInstance()) return world->layers().Name(layer);
    return layer == 0 ? "Default" : "";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    // Names on layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
    return LayerMask(bits);
}

}  // namespace engine
