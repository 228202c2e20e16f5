#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

/// "Is this component a T?" answered from a table instead of dynamic_cast. Every class
/// that joins an object gets a small number; each asked type keeps, per number, the
/// cast's answer once dynamic_cast has given it: the offset to the T inside, or none.
/// A class's layout is fixed, so the answer holds for every instance, bases, interfaces
/// and multiple inheritance included. The cast itself walks the class tree and, with
/// GCC, compares type names as strings on every miss; finds ask it thousands of times
/// a frame.
class ComponentType {
public:
    /// The number of a most-derived class; the same class always gets the same number.
    static uint32_t IdOf(const std::type_info& type);
    /// Phase hooks (Component's hook bits) that some class between Component and the
    /// class declares; a class never seen through Note keeps all of them.
    static uint8_t DeclaredHooks(uint32_t id);
    /// The number as a component keeps it: 0 (the slow path) past what it has room for.
    static uint16_t StoredId(uint32_t id) { return id <= 0xFFFF ? static_cast<uint16_t>(id) : 0; }
    /// Records what T declares, so components of T made anywhere skip the hooks it lacks.
    template <class T> static void Note();

    // Contact hooks some class between Component and the component's class declares, as
    // DeclaredHooks bits beside the phase hooks; physics skips the objects that hear none.
    static constexpr uint8_t kTriggerHooks = 8;     // OnTriggerEnter, Stay or Exit
    static constexpr uint8_t kCollisionHooks = 16;  // OnCollisionEnter, Stay or Exit
    static uint8_t DeclaredHooksOf(const Component& component);

    /// `component` as a T, or null: the answer of dynamic_cast<T*>.
    template <class T> static T* Cast(Component* component);
    template <class T> static bool Is(const Component* component) {
        return Cast<T>(const_cast<Component*>(component)) != nullptr;
    }

private:
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();

    static void NoteHooks(const std::type_info& type, uint8_t hooks);
    /// The slow path, once per (class, asked type): asks dynamic_cast and keeps the answer.
    template <class T> static T* Learn(Component* component, uint32_t id);

    // Per asked type: indexed by class number, the offset from the Component to the T.
    template <class T> static inline std::vector<std::ptrdiff_t> _offsets;
};

}  // namespace engine

// Below the declaration: Component.h reaches back here through GameObject.h.
#include "engine/scene/Component.h"

namespace engine {

namespace component_type_detail {
// True when T takes the hook from Component itself; an override anywhere between them,
// an overload or an override out of reach reads false, which keeps the hook.
template <class T> constexpr bool kInheritsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T> constexpr bool kInheritsUpdate =
    requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T> constexpr bool kInheritsLateUpdate =
    requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T> constexpr bool kInheritsTriggerHooks =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; } &&
    requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; } &&
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; };
template <class T> constexpr bool kInheritsCollisionHooks =
    requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>; } &&
    requires { requires std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>; } &&
    requires { requires std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>; };
}  // namespace component_type_detail

template <class T>
void ComponentType::Note() {
    using namespace component_type_detail;
    static const bool noted = [] {
        uint8_t hooks = 0;
        if (!kInheritsFixedUpdate<T>) hooks |= Component::kFixedUpdate;
        if (!kInheritsUpdate<T>) hooks |= Component::kUpdate;
        if (!kInheritsLateUpdate<T>) hooks |= Component::kLateUpdate;
        if (!kInheritsTriggerHooks<T>) hooks |= kTriggerHooks;
        if (!kInheritsCollisionHooks<T>) hooks |= kCollisionHooks;
        NoteHooks(typeid(T), hooks);
        return true;
    }();
    (void)noted;
}

template <class T>
T* ComponentType::Cast(Component* component) {
    using Asked = std::remove_cv_t<T>;
    if (!component) return nullptr;
    if constexpr (std::is_base_of_v<Asked, Component>) {
        return component;
    } else {
        const uint32_t id = component->_typeId;
        const std::vector<std::ptrdiff_t>& offsets = _offsets<Asked>;
        if (id < offsets.size()) {
            const std::ptrdiff_t at = offsets[id];
            if (at == kNotA) return nullptr;
            if (at != kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + at);
        }
        return Learn<T>(component, id);
    }
}

template <class T>
T* ComponentType::Learn(Component* component, uint32_t id) {
    T* found = dynamic_cast<T*>(component);
    if (id == 0) return found;  // not on an object yet, or past the numbers a component keeps
    std::vector<std::ptrdiff_t>& offsets = _offsets<std::remove_cv_t<T>>;
    if (offsets.size() <= id) offsets.resize(id + 1, kUnknown);
    offsets[id] = found ? reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(component) : kNotA;
    return found;
}

}  // namespace engine
