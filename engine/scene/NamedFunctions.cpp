#include "engine/scene/NamedFunctions.h"

#include "engine/scene/Component.h"

namespace engine {

void NamedFunctions::Register(const Component& owner, std::string name, NamedFunction function) {
    _entries.push_back({Ref<Component>(const_cast<Component*>(&owner)), std::move(name), std::move(function)});
}

void NamedFunctions::Unregister(const Component& owner) {
    std::erase_if(_entries, [&](const Entry& e) { return e.owner.Get() == &owner; });
}

bool NamedFunctions::Call(std::string_view name, const CallArgument& argument) const {
    // Copies: a call may register or unregister functions on this object.
    std::vector<Entry> entries = _entries;
    bool found = false;
    for (const Entry& e : entries) {
        if (e.name != name) continue;
        Component* owner = e.owner.Get();
        if (!owner) continue;
        found = true;
        if (owner->isActiveAndEnabled()) e.function(argument);
    }
    return found;
}

bool NamedFunctions::Has(std::string_view name) const {
    for (const Entry& e : _entries)
        if (e.name == name && e.owner.Get()) return true;
    return false;
}

}  // namespace engine
