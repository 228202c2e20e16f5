#pragma once
#include <functional>
#include <initializer_list>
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
    std::unique_ptr<Component> (*createComponent)() = nullptr;  // components only
    /// Set from the class's `static constexpr bool kOnePerObject`: a second one on an object is a data error.
    bool onePerObject = false;
    std::shared_ptr<void> (*createAsset)() = nullptr;  // settings assets only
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

}  // namespace engine
