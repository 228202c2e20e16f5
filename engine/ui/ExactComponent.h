#pragma once
#include <type_traits>

#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// The object's component of exactly type `T`, as GetComponent<T> finds it, for a type
/// nothing derives from. The UI asks for rects and canvases many times a frame, and a
/// type comparison costs a fraction of the cast that walks the class tree. On an object
/// being destroyed it may also return a component destroyed on its own.
template <class T>
T* ExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "a type comparison finds only the type itself, not what derives from it");
    const bool objectGoing = object.IsMarkedForDestroy();
    for (const auto& c : object.components()) {
        // For a type nothing derives from, the scene's per-class cast answer is an exact type
        // test, without the name comparison a failed typeid comparison makes.
        if (ComponentType::Is<T>(c.get()) && (objectGoing || !c->IsMarkedForDestroy())) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace engine
