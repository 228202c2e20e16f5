#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// A weak reference to a game object or component. It reads empty once its target
/// was freed, so "no longer exists" is a test, never a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : _handle(static_cast<const Object&>(target).handle()) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : _handle(other.handle()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { _handle = {}; }

    Handle handle() const { return _handle; }
    bool operator==(const Ref& other) const { return _handle == other._handle; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Handle _handle;
};

}  // namespace engine
