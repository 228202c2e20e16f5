#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

/// A weak reference to a game object or component. It reads empty once its target
/// was freed, so "no longer exists" is a test, never a dangling pointer. Reading it
/// needs no complete type, so headers can hold Refs to forward-declared classes.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(target ? static_cast<const Object*>(target)->handle() : Handle{}), _target(target) {}
    Ref(T& target) : _handle(static_cast<const Object&>(target).handle()), _target(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _handle(other.handle()), _target(other.Get()) {}

    T* Get() const { return Object::IsAlive(_handle) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() {
        _handle = {};
        _target = nullptr;
    }

    Handle handle() const { return _handle; }
    bool operator==(const Ref& other) const { return _handle == other._handle; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    Handle _handle;
    T* _target = nullptr;  // valid only while the handle's generation is alive
};

}  // namespace engine
