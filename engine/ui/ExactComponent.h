#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

class Canvas;
class RectTransform;
class WorldCanvasFollower;

/// The object's component of exactly type `T`, as GetComponent<T> finds it, for a type
/// nothing derives from. The UI asks for rects and canvases many times a frame, and a
/// type comparison costs a fraction of the cast that walks the class tree. On an object
/// being destroyed it may also return a component destroyed on its own.
template <class T>
T* ExactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "a type comparison finds only the type itself, not what derives from it");
    const bool objectGoing = object.IsMarkedForDestroy();
    for (const auto& c : object.components()) {
        bool same;
        // The rects and canvases asked for most are answered from the type cache: a failed
        // comparison of two types compares their names.
        if constexpr (std::is_same_v<T, RectTransform>)
            same = (UiTypeCache::TraitsOf(*c) & UiTypeCache::kRectTransform) != 0;
        else if constexpr (std::is_same_v<T, Canvas>)
            same = (UiTypeCache::TraitsOf(*c) & UiTypeCache::kCanvas) != 0;
        else if constexpr (std::is_same_v<T, WorldCanvasFollower>)
            same = (UiTypeCache::TraitsOf(*c) & UiTypeCache::kFollower) != 0;
        else
            same = typeid(*c) == typeid(T);
        if (same && (objectGoing || !c->IsMarkedForDestroy())) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace engine
