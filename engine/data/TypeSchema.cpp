/*
 * Fills an object from JSON by walking the keys present and passing each value to the reader
 * registered under that key. A bad key or value does not stop the walk, so one pass can report
 * several errors. Checks run last, over the whole object.
 */
#include "engine/data/TypeSchema.h"

#include <nlohmann/json.hpp>

#include "engine/data/LoadContext.h"

namespace engine {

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
    // One buffer for every field's pointer: a load reads thousands of fields.
    std::string fieldPointer;
    fieldPointer.reserve(pointer.size() + 32);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool ignored = false;
        for (std::string_view k : ignoredKeys) ignored |= (k == key);
        if (ignored) continue;
        const FieldInfo* field = FindField(key);
        // With pointer "/items/0" and key "hp" this holds "/items/0/hp".
        fieldPointer.assign(pointer).append("/").append(key);
        if (!field) {
            ok = ctx.Error(fieldPointer, "unknown field of " + typeName);
            continue;
        }
        ok &= field->read(target, it.value(), ctx, fieldPointer);
    }
    // Checks run only when every key that was not ignored was known and read without error.
    if (ok)
        for (const auto& check : checks) check(target, ctx, pointer);
    // Checks return nothing, so a fault they report can reach the caller only through the context.
    return ok && ctx.ok();
}

}  // namespace engine
