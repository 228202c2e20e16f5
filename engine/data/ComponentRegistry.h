#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/TypeSchema.h"

namespace engine {

/// Every component type, settings asset type and record type the data may name.
/// Filled at start-up by each folder's Register...Components function.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    TypeSchema& AddSchema(std::string typeName, std::type_index type);
    const TypeSchema* FindByName(std::string_view typeName) const;
    const TypeSchema* FindByType(std::type_index type) const;
    std::vector<std::string> ComponentTypeNames() const;
    /// Whether some registered type declares a function of that name (SchemaBuilder::Offers).
    bool AnyComponentOffers(std::string_view functionName) const;

private:
    std::map<std::string, std::unique_ptr<TypeSchema>, std::less<>> _byName;
    std::map<std::type_index, TypeSchema*> _byType;
};

}  // namespace engine
