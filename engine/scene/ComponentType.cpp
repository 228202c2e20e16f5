#include "engine/scene/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

constexpr uint8_t kAllHooks = 0xFF;

struct TypeTable {
    // By address first: one type_info per class is the rule, and hashing an address is
    // cheaper than hashing the class's name. A second copy of a type_info (a class
    // emitted in two libraries) still finds its class through the name.
    std::unordered_map<const std::type_info*, uint32_t> byAddress;
    std::unordered_map<std::type_index, uint32_t> byType;
    std::vector<uint8_t> hooks = std::vector<uint8_t>(1, kAllHooks);  // number 0: no class
};

TypeTable& Table() {
    static TypeTable table;
    return table;
}

}  // namespace

uint32_t ComponentType::IdOf(const std::type_info& type) {
    TypeTable& t = Table();
    if (auto it = t.byAddress.find(&type); it != t.byAddress.end()) return it->second;
    auto [it, added] = t.byType.try_emplace(std::type_index(type), static_cast<uint32_t>(t.hooks.size()));
    if (added) t.hooks.push_back(kAllHooks);
    t.byAddress.emplace(&type, it->second);
    return it->second;
}

uint8_t ComponentType::DeclaredHooks(uint32_t id) {
    const TypeTable& t = Table();
    return id < t.hooks.size() ? t.hooks[id] : kAllHooks;
}

uint8_t ComponentType::DeclaredHooksOf(const Component& component) {
    static_assert(((kTriggerHooks | kCollisionHooks) & (Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate)) == 0);
    return DeclaredHooks(component._typeId);
}

void ComponentType::NoteHooks(const std::type_info& type, uint8_t hooks) { Table().hooks[IdOf(type)] = hooks; }

}  // namespace engine
