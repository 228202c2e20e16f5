/*
 * Stores type descriptions under both their data name and their C++ type. `_byName` owns the
 * schemas and `_byType` only points at them, so both lookups return the same object.
 */
#include "engine/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Returns a reference for the caller to fill in. If the name is already known, the existing schema
// comes back and `type` is ignored.
TypeSchema& ComponentRegistry::AddSchema(std::string typeName, std::type_index type) {
    auto it = _byName.find(typeName);
    if (it != _byName.end()) return *it->second;  // registering twice keeps the first
    auto schema = std::make_unique<TypeSchema>();
    schema->typeName = typeName;
    schema->type = type;
    TypeSchema& ref = *schema;
    // The raw pointer stays valid after the move below, since moving a unique_ptr leaves the
    // schema itself in place.
    _byType.emplace(type, schema.get());
    _byName.emplace(std::move(typeName), std::move(schema));
    return ref;
}

const TypeSchema* ComponentRegistry::FindByName(std::string_view typeName) const {
    auto it = _byName.find(typeName);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeSchema* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Names come out in sorted order, as the map keeps them; types without a component factory are
// left out.
std::vector<std::string> ComponentRegistry::ComponentTypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, schema] : _byName)
        if (schema->createComponent) names.push_back(name);
    return names;
}

bool ComponentRegistry::AnyComponentOffers(std::string_view functionName) const {
    for (const auto& [name, schema] : _byName)
        if (schema->OffersFunction(functionName)) return true;
    return false;
}

}  // namespace engine
