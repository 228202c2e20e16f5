/*
 * Reads JSON values into typed fields and builds the closures that a type's schema keeps for its
 * fields and checks. A closure receives the whole object as an untyped pointer, applies its
 * ObjectPath to reach the part it concerns, and passes that on to the reader or check. The numeric
 * FieldIO readers lean on json_access, which judges kind and range and reports faults to the
 * LoadContext. References to objects are only queued here and are assigned when the context
 * resolves them.
 */
#include "engine/data/Schema.h"

#include <cassert>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace json_access {

bool IsNull(const nlohmann::json& j) { return j.is_null(); }
bool IsString(const nlohmann::json& j) { return j.is_string(); }
bool IsArray(const nlohmann::json& j) { return j.is_array(); }
bool IsObject(const nlohmann::json& j) { return j.is_object(); }
std::size_t Size(const nlohmann::json& j) { return j.size(); }
// The index must be below Size(j): on a const array, operator[] does not check it.
const nlohmann::json& At(const nlohmann::json& j, std::size_t i) { return j[i]; }
// Throws when the value is not a string, so ask IsString first.
std::string String(const nlohmann::json& j) { return j.get<std::string>(); }

// Reads an integer of at most 64 bits; `out` means something only when this returns true. A
// literal such as 3.0 is stored as a float and refused.
bool ReadSigned(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::int64_t& out, LoadContext& ctx,
                const std::string& p) {
    if (!j.is_number_integer()) return ctx.TypeError(p, "an integer", j);
    bool fits;
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
        // The parser keeps non-negative integers unsigned, so they are compared as unsigned:
        // 9223372036854775808 would turn negative as an int64. With max 127, a value of 200 is
        // refused here.
        fits = max >= 0 && u <= static_cast<std::uint64_t>(max);
        out = static_cast<std::int64_t>(u);
    } else {
        out = j.get<std::int64_t>();
        fits = out >= min && out <= max;
    }
    if (!fits) return ctx.Error(p, j.dump() + " does not fit this field");
    return true;
}

bool ReadUnsigned(const nlohmann::json& j, std::uint64_t max, std::uint64_t& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_number_integer()) return ctx.TypeError(p, "an integer", j);
    bool fits;
    if (j.is_number_unsigned()) {
        out = j.get<std::uint64_t>();
        fits = out <= max;
    } else {
        const std::int64_t v = j.get<std::int64_t>();
        // The sign is tested first, since -1 cast to unsigned would be 18446744073709551615.
        fits = v >= 0 && static_cast<std::uint64_t>(v) <= max;
        out = static_cast<std::uint64_t>(v);
    }
    if (!fits) return ctx.Error(p, j.dump() + " does not fit this field");
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) return ctx.TypeError(p, "a number", j);
    // Judged after narrowing: 1e39 is a finite double but infinite as a float. `out` is left alone
    // on failure.
    if (!std::isfinite(static_cast<float>(j.get<double>()))) return ctx.Error(p, j.dump() + " is beyond the range of this field");
    out = j.get<float>();
    return true;
}

bool ReadDouble(const nlohmann::json& j, double& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) return ctx.TypeError(p, "a number", j);
    if (!std::isfinite(j.get<double>())) return ctx.Error(p, j.dump() + " is beyond the range of this field");
    out = j.get<double>();
    return true;
}

// Accepts an integer, or a name whose position in `names` is the value: with "Calm", "Angry", the
// text "Angry" gives 1. The match is case-sensitive, and an unknown name is answered with the list
// of known ones.
bool ReadEnum(const nlohmann::json& j, const char* const* names, std::size_t count, int& out, LoadContext& ctx,
              const std::string& p) {
    if (j.is_number_integer()) {
        std::int64_t v = 0;
        if (!ReadSigned(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, ctx, p)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_string()) return ctx.TypeError(p, "an enum name or integer", j);
    const std::string name = j.get<std::string>();
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i]) {
            out = static_cast<int>(i);
            return true;
        }
    std::string known;
    for (std::size_t i = 0; i < count; ++i) known += (known.empty() ? "" : ", ") + std::string(names[i]);
    return ctx.Error(p, "unknown value \"" + name + "\" (one of: " + known + ")");
}

// Needs exactly `count` numbers. Elements are written as they are checked, so a fault in the third
// leaves the first two already in `out`.
bool ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx, const std::string& p) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count))
        return ctx.TypeError(p, count == 2 ? "[x, y]" : count == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
    for (int i = 0; i < count; ++i) {
        const nlohmann::json& v = j[static_cast<std::size_t>(i)];
        if (!v.is_number()) return ctx.TypeError(p + "/" + std::to_string(i), "a number", v);
        if (!std::isfinite(static_cast<float>(v.get<double>())))
            return ctx.Error(p + "/" + std::to_string(i), v.dump() + " is beyond the range of a float");
        out[i] = v.get<float>();
    }
    return true;
}

}  // namespace json_access

// Gives back a longer copy and leaves this path as it was, so one path can be extended in several
// directions. The length test keeps the write inside _steps even where assert is compiled out.
ObjectPath ObjectPath::Then(Step step) const {
    assert(_count < kMaxSteps && "a base chain deeper than ObjectPath keeps");
    ObjectPath next = *this;
    if (next._count < kMaxSteps) next._steps[next._count++] = step;
    return next;
}

namespace schema_detail {

TypeSchema& AddSchema(std::string typeName, std::type_index type) {
    return ComponentRegistry::Instance().AddSchema(std::move(typeName), type);
}

const TypeSchema* FindSchema(std::type_index type) { return ComponentRegistry::Instance().FindByType(type); }

// Path, reader and slot are captured by value because the closure outlives this call inside
// schema.fields.
void AddMemberField(TypeSchema& schema, std::string name, const ObjectPath& path, MemberRead read, const MemberSlot& member) {
    schema.fields.push_back({std::move(name), [path, read, member](void* object, const nlohmann::json& j, LoadContext& ctx,
                                                                    const std::string& p) {
                                 return read(path.Apply(object), member, j, ctx, p);
                             }});
}

void AddCustomField(TypeSchema& schema, std::string name, const ObjectPath& path, ErasedRead read) {
    schema.fields.push_back({std::move(name), [path, read = std::move(read)](void* object, const nlohmann::json& j,
                                                                            LoadContext& ctx, const std::string& p) {
                                 return read(path.Apply(object), j, ctx, p);
                             }});
}

void AddCheck(TypeSchema& schema, const ObjectPath& path, ErasedCheck check) {
    schema.checks.push_back([path, check = std::move(check)](const void* object, LoadContext& ctx, const std::string& p) {
        check(path.Apply(const_cast<void*>(object)), ctx, p);
    });
}

// Null clears the reference at once; a path is only queued, as its target may not be built yet.
// True therefore means well formed, and a path that names nothing is reported by ResolveRefs. The
// queued call keeps the raw `out`, so the field must stay at its address until then.
bool ReadRef(const nlohmann::json& j, void* out, void (*reset)(void* out), RefAssignTo assign, LoadContext& ctx,
             const std::string& p) {
    if (j.is_null()) {
        reset(out);
        return true;
    }
    if (!j.is_string()) return ctx.TypeError(p, "an object path or null", j);
    ctx.DeferRef(p, j.get<std::string>(), [out, assign](GameObject& target, LoadContext& c, const std::string& ptr) {
        return assign(out, target, c, ptr);
    });
    return true;
}

bool AssignObject(Ref<GameObject>& out, GameObject& target) {
    out = &target;
    return true;
}

bool AssignTransform(Ref<Transform>& out, GameObject& target) {
    out = &target.transform();
    return true;
}

// `cast` yields null for a component of another type, and the loop moves on to the next. Without a
// match the error is recorded here, so the caller need only pass on the failure.
void* FindComponent(GameObject& target, void* (*cast)(Component& c), LoadContext& ctx, const std::string& p) {
    // As GetComponent: the first of the type that is not on its way out.
    for (const auto& c : target.components())
        if (!c->IsMarkedForDestroy())
            if (void* found = cast(*c)) return found;
    ctx.Error(p, "object '" + target.name() + "' has no component of the wanted type");
    return nullptr;
}

}  // namespace schema_detail

bool FieldIO<bool>::Read(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_boolean()) return ctx.TypeError(p, "a boolean", j);
    out = j.get<bool>();
    return true;
}

bool FieldIO<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_string()) return ctx.TypeError(p, "a string", j);
    out = j.get<std::string>();
    return true;
}

bool FieldIO<float>::Read(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& p) {
    return json_access::ReadFloat(j, out, ctx, p);
}

bool FieldIO<double>::Read(const nlohmann::json& j, double& out, LoadContext& ctx, const std::string& p) {
    return json_access::ReadDouble(j, out, ctx, p);
}

// Fills a local array first, so `out` changes only when all N elements are good.
template <int N, class V>
static bool ReadVector(const nlohmann::json& j, V& out, LoadContext& ctx, const std::string& p) {
    float values[N];
    if (!json_access::ReadFloats(j, values, N, ctx, p)) return false;
    for (int i = 0; i < N; ++i) out[i] = values[i];
    return true;
}

bool FieldIO<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& out, LoadContext& ctx, const std::string& p) {
    return ReadVector<2>(j, out, ctx, p);
}

bool FieldIO<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx, const std::string& p) {
    return ReadVector<3>(j, out, ctx, p);
}

bool FieldIO<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx, const std::string& p) {
    return ReadVector<4>(j, out, ctx, p);
}

// A rotation is written as three Euler angles, not four quaternion components: an array of four is
// refused by the vec3 reader.
bool FieldIO<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx, const std::string& p) {
    glm::vec3 euler;
    if (!FieldIO<glm::vec3>::Read(j, euler, ctx, p)) return false;
    out = Transform::EulerToQuat(euler);
    return true;
}

// Null clears the reference and succeeds. A failed load also leaves `out` null but returns false,
// with the error already recorded by LoadTemplate.
bool FieldIO<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return ctx.TypeError(p, "a template path", j);
    out = ctx.LoadTemplate(j.get<std::string>(), p);
    return out != nullptr;
}

}  // namespace engine
