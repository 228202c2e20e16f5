#include "engine/scene/NamedFunctions.h"

#include "engine/scene/Component.h"

namespace engine {

void NamedFunctions::Register(const Component& owner, std::string name, NamedFunction function) {
    _entries.push_back({Ref<Component>(const_cast<Component*>(&owner)), std::move(name),
                        std::make_shared<NamedFunction>(std::move(function))});
}

void NamedFunctions::Unregister(const Component& owner) {
    // While a call runs, entries are only emptied, so its index walk stays valid.
    for (Entry& e : _entries)
        if (e.owner.Get() == &owner) e.owner.Reset();
    if (_calling == 0) std::erase_if(_entries, [](const Entry& e) { return !e.owner.Get(); });
}

bool NamedFunctions::Call(std::string_view name, const CallArgument& argument) const {
    // Index walk over the entries present now: a call may register (appended, runs next
    // time) or unregister (emptied) functions on this object.
    ++_calling;
    bool found = false;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].name != name) continue;
        Component* owner = _entries[i].owner.Get();
        if (!owner) continue;
        found = true;
        std::shared_ptr<NamedFunction> function = _entries[i].function;
        if (owner->isActiveAndEnabled()) (*function)(argument);
    }
    --_calling;
    return found;
}

bool NamedFunctions::Has(std::string_view name) const {
    for (const Entry& e : _entries)
        if (e.name == name && e.owner.Get()) return true;
    return false;
}

}  // namespace engine
