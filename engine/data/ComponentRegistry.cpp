#include "engine/data/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/data/LoadContext.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

TypeSchema& ComponentRegistry::AddSchema(std::string typeName, std::type_index type) {
    auto it = _byName.find(typeName);
    if (it != _byName.end()) return *it->second;  // registering twice keeps the first
    auto schema = std::make_unique<TypeSchema>();
    schema->typeName = typeName;
    schema->type = type;
    TypeSchema& ref = *schema;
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

std::vector<std::string> ComponentRegistry::ComponentTypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, schema] : _byName)
        if (schema->createComponent) names.push_back(name);
    return names;
}

const FieldInfo* TypeSchema::FindField(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

bool TypeSchema::OffersFunction(std::string_view name) const {
    for (const auto& f : offeredFunctions)
        if (f == name) return true;
    return false;
}

bool TypeSchema::ReadAll(void* target, const nlohmann::json& object, LoadContext& ctx, const std::string& pointer,
                         std::initializer_list<std::string_view> ignoredKeys) const {
    if (!object.is_object()) return ctx.TypeError(pointer, "an object", object);
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool ignored = false;
        for (std::string_view k : ignoredKeys) ignored |= (k == key);
        if (ignored) continue;
        const FieldInfo* field = FindField(key);
        const std::string fieldPointer = pointer + "/" + key;
        if (!field) {
            ok = ctx.Error(fieldPointer, "unknown field of " + typeName);
            continue;
        }
        ok &= field->read(target, it.value(), ctx, fieldPointer);
    }
    if (ok)
        for (const auto& check : checks) check(target, ctx, pointer);
    return ok && ctx.ok();
}

bool ComponentRegistry::AnyComponentOffers(std::string_view functionName) const {
    for (const auto& [name, schema] : _byName)
        if (schema->OffersFunction(functionName)) return true;
    return false;
}

}  // namespace engine
