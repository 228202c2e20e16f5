#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class LoadContext;

/// How one designer field is read: from the JSON value at `pointer` into the object.
/// Returns false after reporting an error through the context.
using FieldReader = std::function<bool(void* object, const nlohmann::json& value, LoadContext& ctx,
                                       const std::string& pointer)>;
/// A check over a whole parsed object; reports faults through the context.
using ObjectCheck = std::function<void(const void* object, LoadContext& ctx, const std::string& pointer)>;

struct FieldInfo {
    std::string name;
    FieldReader read;
    bool required = false;
};

/// The designer-visible shape of a C++ type: its fields and checks. Components,
/// settings assets and the records inside their lists all have one.
struct TypeSchema {
    std::string typeName;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<ObjectCheck> checks;
    std::function<std::unique_ptr<Component>()> createComponent;  // components only
    /// Set from the class's `static constexpr bool kOnePerObject`: a second one on an object is a data error.
    bool onePerObject = false;
    std::function<std::shared_ptr<void>()> createAsset;            // settings assets only
    /// Names of the functions a component of this type registers on its object at run time,
    /// so bindings in data can be checked before play.
    std::vector<std::string> offeredFunctions;

    const FieldInfo* FindField(std::string_view name) const;
    /// Reads every field present in `object` (a JSON object) and runs the checks.
    /// Unknown fields are errors, so a misspelt name never goes unnoticed.
    bool OffersFunction(std::string_view name) const;
    bool ReadAll(void* target, const nlohmann::json& object, LoadContext& ctx, const std::string& pointer,
                 std::initializer_list<std::string_view> ignoredKeys = {}) const;
};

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
