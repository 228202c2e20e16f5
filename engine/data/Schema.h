#pragma once
// Field readers and the fluent registration API. Include this only from the .cpp that
// describes a type's fields. Some two hundred files do, so it stays light: the JSON
// library, glm's functions and the scene's object header stay out, the readers of the
// common field types are compiled once in Schema.cpp, and a field costs its describing
// file one small function rather than a std::function of its own. A file that reads
// JSON in a custom field includes <nlohmann/json.hpp> itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldIO.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeSchema.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {

/// The JSON operations the readers below need, defined once in Schema.cpp so that a file
/// describing its fields does not compile the whole JSON library again.
namespace json_access {
bool IsNull(const nlohmann::json& j);
bool IsString(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
bool IsObject(const nlohmann::json& j);
std::size_t Size(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, std::size_t i);
std::string String(const nlohmann::json& j);
/// Whole numbers: refuses one the field cannot hold rather than let it wrap round.
bool ReadSigned(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::int64_t& out, LoadContext& ctx,
                const std::string& p);
bool ReadUnsigned(const nlohmann::json& j, std::uint64_t max, std::uint64_t& out, LoadContext& ctx, const std::string& p);
/// Any finite number; narrowed, a huge one would become infinity, so that is refused too.
bool ReadFloat(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& p);
bool ReadDouble(const nlohmann::json& j, double& out, LoadContext& ctx, const std::string& p);
/// An enum by name or by number (a number past the names is allowed: the game gives unknown
/// modes a meaning, but one past an int would wrap into a named value).
bool ReadEnum(const nlohmann::json& j, const char* const* names, std::size_t count, int& out, LoadContext& ctx,
              const std::string& p);
/// [x, y], [x, y, z] or [x, y, z, w] of finite floats.
bool ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx, const std::string& p);
}  // namespace json_access

/// How a described class is found from the address the loader hands its fields: the casts
/// from the registered type to the base whose Describe is running, applied in order.
class ObjectPath {
public:
    using Step = void* (*)(void* object);
    ObjectPath Then(Step step) const;
    void* Apply(void* object) const {
        for (int i = 0; i < _count; ++i) object = _steps[i](object);
        return object;
    }

private:
    static constexpr int kMaxSteps = 8;  // a registered type, its bases and theirs
    Step _steps[kMaxSteps] = {};
    int _count = 0;
};

namespace schema_detail {
/// A data member pointer kept as bytes, so one non-template reader type serves every field.
struct MemberSlot {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];
};
using MemberRead = bool (*)(void* object, const MemberSlot& member, const nlohmann::json& j, LoadContext& ctx,
                            const std::string& p);
using ErasedRead = std::function<bool(void* object, const nlohmann::json& j, LoadContext& ctx, const std::string& p)>;
using ErasedCheck = std::function<void(const void* object, LoadContext& ctx, const std::string& p)>;

TypeSchema& AddSchema(std::string typeName, std::type_index type);
const TypeSchema* FindSchema(std::type_index type);
void AddMemberField(TypeSchema& schema, std::string name, const ObjectPath& path, MemberRead read, const MemberSlot& member);
void AddCustomField(TypeSchema& schema, std::string name, const ObjectPath& path, ErasedRead read);
void AddCheck(TypeSchema& schema, const ObjectPath& path, ErasedCheck check);

/// Object references: `assign` receives the named object once the tree is built and
/// stores the wanted part of it (itself, its transform or a component) into `out`.
using RefAssignTo = bool (*)(void* out, GameObject& target, LoadContext& ctx, const std::string& p);
bool ReadRef(const nlohmann::json& j, void* out, void (*reset)(void* out), RefAssignTo assign, LoadContext& ctx,
             const std::string& p);
bool AssignObject(Ref<GameObject>& out, GameObject& target);
bool AssignTransform(Ref<Transform>& out, GameObject& target);
/// The target's first component that `cast` accepts, or an error naming the object.
void* FindComponent(GameObject& target, void* (*cast)(Component& c), LoadContext& ctx, const std::string& p);
}  // namespace schema_detail

template <class T, class Enable>
struct FieldIO {
    // Records: any class with a registered schema.
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& p) {
        static_assert(std::is_class_v<T>, "no FieldIO for this field type");
        const TypeSchema* schema = schema_detail::FindSchema(typeid(T));
        if (!schema) return ctx.Error(p, "this field's type has no registered schema");
        if (!json_access::IsObject(j)) return ctx.TypeError(p, "an object", j);
        return schema->ReadAll(&out, j, ctx, p);
    }
};

template <>
struct FieldIO<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& p);
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& p) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            if (!json_access::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v, ctx, p))
                return false;
            out = static_cast<T>(v);
        } else {
            std::uint64_t v = 0;
            if (!json_access::ReadUnsigned(j, std::numeric_limits<T>::max(), v, ctx, p)) return false;
            out = static_cast<T>(v);
        }
        return true;
    }
};

template <>
struct FieldIO<float> {
    static bool Read(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& p);
};

template <>
struct FieldIO<double> {
    static bool Read(const nlohmann::json& j, double& out, LoadContext& ctx, const std::string& p);
};

template <>
struct FieldIO<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& p);
};

template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& p) {
        int value = 0;
        bool ok;
        if constexpr (requires { EnumNames<E>::names; }) {
            const auto& names = EnumNames<E>::names;
            ok = json_access::ReadEnum(j, names.data(), names.size(), value, ctx, p);
        } else {
            ok = json_access::ReadEnum(j, nullptr, 0, value, ctx, p);
        }
        if (ok) out = static_cast<E>(value);
        return ok;
    }
};

template <>
struct FieldIO<glm::vec2> {
    static bool Read(const nlohmann::json& j, glm::vec2& out, LoadContext& ctx, const std::string& p);
};

template <>
struct FieldIO<glm::vec3> {
    static bool Read(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx, const std::string& p);
};

template <>
struct FieldIO<glm::vec4> {
    static bool Read(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx, const std::string& p);
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldIO<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx, const std::string& p);
};

template <class T>
struct FieldIO<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, const std::string& p) {
        if (!json_access::IsArray(j)) return ctx.TypeError(p, "an array", j);
        const std::size_t n = json_access::Size(j);
        out.clear();
        out.resize(n);  // sized once: deferred references keep element addresses
        bool ok = true;
        for (std::size_t i = 0; i < n; ++i)
            ok &= FieldIO<T>::Read(json_access::At(j, i), out[i], ctx, p + "/" + std::to_string(i));
        return ok;
    }
};

/// References name an object by path; a component reference takes that object's
/// first component of the type.
template <class T>
struct FieldIO<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, const std::string& p) {
        return schema_detail::ReadRef(j, &out, &Reset, &Assign, ctx, p);
    }

private:
    static void Reset(void* out) { static_cast<Ref<T>*>(out)->Reset(); }
    static bool Assign(void* out, GameObject& target, LoadContext& ctx, const std::string& p) {
        Ref<T>& ref = *static_cast<Ref<T>*>(out);
        if constexpr (std::is_same_v<T, GameObject>) {
            return schema_detail::AssignObject(ref, target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return schema_detail::AssignTransform(ref, target);
        } else {
            void* found = schema_detail::FindComponent(target, &Cast, ctx, p);
            if (found) ref = static_cast<T*>(found);
            return found != nullptr;
        }
    }
    static void* Cast(Component& c) {
        if constexpr (std::is_base_of_v<Component, T>) return ComponentType::Cast<T>(&c);
        else return nullptr;
    }
};

template <class T>
struct FieldIO<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<std::remove_const_t<T>, ObjectTemplate>>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx, const std::string& p) {
        if (json_access::IsNull(j)) {
            out.reset();
            return true;
        }
        if (!json_access::IsString(j)) return ctx.TypeError(p, "a settings asset path", j);
        out = std::static_pointer_cast<T>(ctx.LoadAsset(typeid(std::remove_const_t<T>), json_access::String(j), p));
        return out != nullptr;
    }
};

template <>
struct FieldIO<TemplateRef> {
    static bool Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, const std::string& p);
};

/// Fluent registration of a type's designer fields. A type describes its own fields in a
/// static function beside the class, which the registration calls (no friend needed):
///   class ZombieAttack { public: static void Describe(engine::SchemaBuilder<ZombieAttack> schema); };
///   void ZombieAttack::Describe(SchemaBuilder<ZombieAttack> schema) { schema.Field("_damageAmount", &ZombieAttack::_damageAmount); }
/// A derived type hands its base's part on with `BaseClass::Describe(schema.As<BaseClass>())`.
template <class T>
class SchemaBuilder {
public:
    /// `path` turns the registered object's address into this builder's T (for a base's part).
    explicit SchemaBuilder(TypeSchema& schema, ObjectPath path = {}) : _schema(schema), _path(path) {}

    /// The same schema seen as one of T's bases, so a base class describes its own fields.
    template <class B>
        requires std::is_base_of_v<B, T>
    SchemaBuilder<B> As() const {
        return SchemaBuilder<B>(_schema, _path.Then(&Upcast<B>));
    }

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    SchemaBuilder& Field(std::string name, M C::*member) {
        static_assert(sizeof member <= sizeof(schema_detail::MemberSlot::bytes), "member pointer too large to keep");
        schema_detail::MemberSlot slot{};
        std::memcpy(slot.bytes, &member, sizeof member);
        schema_detail::AddMemberField(_schema, std::move(name), _path, &ReadMember<M, C>, slot);
        return *this;
    }

    /// A field read through a custom function (for fields that need more than a member write):
    /// `read(T&, const nlohmann::json&, LoadContext&, const std::string& pointer)` returns false after an error.
    template <class F>
    SchemaBuilder& Custom(std::string name, F read) {
        schema_detail::AddCustomField(_schema, std::move(name), _path,
                                      [read = std::move(read)](void* object, const nlohmann::json& j, LoadContext& ctx,
                                                               const std::string& p) { return read(*static_cast<T*>(object), j, ctx, p); });
        return *this;
    }

    /// Declares a function that the component registers by this name on its object (in
    /// Awake), so that a button or an animation event in data naming it can be checked.
    SchemaBuilder& Offers(std::string functionName) {
        _schema.offeredFunctions.push_back(std::move(functionName));
        return *this;
    }

    /// A check over the parsed object, `check(const T&, LoadContext&, const std::string& pointer)`;
    /// report faults with ctx.Error(pointer + "/field", ...).
    template <class F>
    SchemaBuilder& Check(F check) {
        schema_detail::AddCheck(_schema, _path,
                                [check = std::move(check)](const void* object, LoadContext& ctx, const std::string& p) {
                                    check(*static_cast<const T*>(object), ctx, p);
                                });
        return *this;
    }

private:
    template <class B>
    static void* Upcast(void* object) {
        return static_cast<B*>(static_cast<T*>(object));
    }
    template <class M, class C>
    static bool ReadMember(void* object, const schema_detail::MemberSlot& slot, const nlohmann::json& j, LoadContext& ctx,
                           const std::string& p) {
        M C::*member;
        std::memcpy(&member, slot.bytes, sizeof member);
        return FieldIO<M>::Read(j, static_cast<T*>(object)->*member, ctx, p);
    }
    /// Runs T::Describe when the class has one; registrations without it chain fields by hand.
    /// A class that adds no fields of its own still has its base's: the base's Describe
    /// would otherwise be skipped silently, since it takes a builder of another type.
    void DescribeIfAny() {
        if constexpr (requires(SchemaBuilder<T> b) { T::Describe(b); }) {
            T::Describe(*this);
        } else if constexpr (requires { &T::Describe; }) {
            using Base = typename DescribedClass<decltype(&T::Describe)>::type;
            T::Describe(As<Base>());
        }
    }
    template <class F>
    struct DescribedClass;
    template <class B>
    struct DescribedClass<void (*)(SchemaBuilder<B>)> {
        using type = B;
    };
    template <class U> friend SchemaBuilder<U> RegisterComponent(std::string);
    template <class U> friend SchemaBuilder<U> RegisterAsset(std::string);
    template <class U> friend SchemaBuilder<U> RegisterRecord(std::string);

    TypeSchema& _schema;
    ObjectPath _path;
};

template <class T>
SchemaBuilder<T> RegisterComponent(std::string typeName) {
    TypeSchema& s = schema_detail::AddSchema(std::move(typeName), typeid(T));
    s.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    ComponentType::Note<T>();
    if constexpr (requires { T::kOnePerObject; }) s.onePerObject = T::kOnePerObject;
    // The loader hands fields a Component*; T may hold another base ahead of Component.
    SchemaBuilder<T> builder(s, ObjectPath().Then([](void* object) -> void* {
        return static_cast<T*>(static_cast<Component*>(object));
    }));
    builder.DescribeIfAny();
    return builder;
}

template <class T>
SchemaBuilder<T> RegisterAsset(std::string typeName) {
    TypeSchema& s = schema_detail::AddSchema(std::move(typeName), typeid(T));
    s.createAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    SchemaBuilder<T> builder(s);
    builder.DescribeIfAny();
    return builder;
}

template <class T>
SchemaBuilder<T> RegisterRecord(std::string typeName) {
    SchemaBuilder<T> builder(schema_detail::AddSchema(std::move(typeName), typeid(T)));
    builder.DescribeIfAny();
    return builder;
}

}  // namespace engine
