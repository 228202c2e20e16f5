#pragma once
// Field readers and the fluent registration API. Include this only from the .cpp that
// registers a folder's types: it pulls in the whole JSON library.
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldIO.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T, class Enable>
struct FieldIO {
    // Records: any class with a registered schema.
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& p) {
        static_assert(std::is_class_v<T>, "no FieldIO for this field type");
        const TypeSchema* schema = ComponentRegistry::Instance().FindByType(typeid(T));
        if (!schema) return ctx.Error(p, "this field's type has no registered schema");
        if (!j.is_object()) return ctx.TypeError(p, "an object", j);
        return schema->ReadAll(&out, j, ctx, p);
    }
};

template <>
struct FieldIO<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& p) {
        if (!j.is_boolean()) return ctx.TypeError(p, "a boolean", j);
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& p) {
        if (!j.is_number_integer()) return ctx.TypeError(p, "an integer", j);
        // A value the field cannot hold would wrap round silently (a huge count turning negative).
        const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits) return ctx.Error(p, j.dump() + " does not fit this field");
        out = j.get<T>();
        return true;
    }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& p) {
        if (!j.is_number()) return ctx.TypeError(p, "a number", j);
        // The parser takes any finite double; narrowed, a huge one would become infinity.
        if (!std::isfinite(static_cast<T>(j.get<double>()))) return ctx.Error(p, j.dump() + " is beyond the range of this field");
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldIO<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& p) {
        if (!j.is_string()) return ctx.TypeError(p, "a string", j);
        out = j.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& p) {
        if (j.is_number_integer()) {
            // A number past the names is allowed (the game gives unknown modes a meaning), but
            // one past an int would wrap into a named value.
            if (!(j.is_number_unsigned() ? std::in_range<int>(j.get<uint64_t>()) : std::in_range<int>(j.get<int64_t>())))
                return ctx.Error(p, j.dump() + " does not fit this field");
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if (!j.is_string()) return ctx.TypeError(p, "an enum name or integer", j);
        const std::string name = j.get<std::string>();
        const auto& names = EnumNames<E>::names;
        for (size_t i = 0; i < names.size(); ++i)
            if (name == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
        std::string known;
        for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        return ctx.Error(p, "unknown value \"" + name + "\" (one of: " + known + ")");
    }
};

template <glm::length_t N>
struct FieldIO<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out, LoadContext& ctx,
                     const std::string& p) {
        if (!j.is_array() || j.size() != N) return ctx.TypeError(p, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) return ctx.TypeError(p + "/" + std::to_string(i), "a number", j[i]);
            if (!std::isfinite(static_cast<float>(j[i].get<double>())))
                return ctx.Error(p + "/" + std::to_string(i), j[i].dump() + " is beyond the range of a float");
            out[i] = j[i].get<float>();
        }
        return true;
    }
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldIO<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx, const std::string& p) {
        glm::vec3 euler;
        if (!FieldIO<glm::vec3>::Read(j, euler, ctx, p)) return false;
        out = Transform::EulerToQuat(euler);
        return true;
    }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, const std::string& p) {
        if (!j.is_array()) return ctx.TypeError(p, "an array", j);
        out.clear();
        out.resize(j.size());  // sized once: deferred references keep element addresses
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok &= FieldIO<T>::Read(j[i], out[i], ctx, p + "/" + std::to_string(i));
        return ok;
    }
};

/// References name an object by path; a component reference takes that object's
/// first component of the type.
template <class T>
struct FieldIO<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) return ctx.TypeError(p, "an object path or null", j);
        ctx.DeferRef(p, j.get<std::string>(), [&out](GameObject& target, LoadContext& c, const std::string& ptr) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = &target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = &target.transform();
            } else {
                T* found = target.GetComponent<T>();
                if (!found) return c.Error(ptr, "object '" + target.name() + "' has no component of the wanted type");
                out = found;
            }
            return true;
        });
        return true;
    }
};

template <class T>
struct FieldIO<std::shared_ptr<T>, std::enable_if_t<!std::is_same_v<std::remove_const_t<T>, ObjectTemplate>>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.TypeError(p, "a settings asset path", j);
        out = std::static_pointer_cast<T>(ctx.LoadAsset(typeid(std::remove_const_t<T>), j.get<std::string>(), p));
        return out != nullptr;
    }
};

template <>
struct FieldIO<TemplateRef> {
    static bool Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.TypeError(p, "a template path", j);
        out = ctx.LoadTemplate(j.get<std::string>(), p);
        return out != nullptr;
    }
};

/// Fluent registration of a type's designer fields. A type describes its own fields in a
/// static function beside the class, which the registration calls (no friend needed):
///   class ZombieAttack { public: static void Describe(engine::SchemaBuilder<ZombieAttack> schema); };
///   void ZombieAttack::Describe(SchemaBuilder<ZombieAttack> schema) { schema.Field("_damageAmount", &ZombieAttack::_damageAmount); }
/// A derived type hands its base's part on with `BaseClass::Describe(schema.As<BaseClass>())`.
template <class T>
class SchemaBuilder {
public:
    /// `toThis` turns the registered object's address into this builder's T (for a base's part).
    explicit SchemaBuilder(TypeSchema& schema, std::function<void*(void*)> toThis = {})
        : _schema(schema), _toThis(std::move(toThis)) {}

    /// The same schema seen as one of T's bases, so a base class describes its own fields.
    template <class B>
        requires std::is_base_of_v<B, T>
    SchemaBuilder<B> As() const {
        auto up = _toThis;
        return SchemaBuilder<B>(_schema, [up](void* object) -> void* {
            T* derived = static_cast<T*>(up ? up(object) : object);
            return static_cast<B*>(derived);
        });
    }

    template <class M, class C>
        requires std::is_base_of_v<C, T>
    SchemaBuilder& Field(std::string name, M C::*member) {
        _schema.fields.push_back({std::move(name), [member, to = _toThis](void* object, const nlohmann::json& j,
                                                                           LoadContext& ctx, const std::string& p) {
                                      return FieldIO<M>::Read(j, Cast(to, object)->*member, ctx, p);
                                  }});
        return *this;
    }

    /// A field read through a custom function (for fields that need more than a member write).
    SchemaBuilder& Custom(std::string name, std::function<bool(T&, const nlohmann::json&, LoadContext&, const std::string&)> read) {
        _schema.fields.push_back({std::move(name), [read, to = _toThis](void* object, const nlohmann::json& j, LoadContext& ctx,
                                                          const std::string& p) { return read(*Cast(to, object), j, ctx, p); }});
        return *this;
    }

    /// A check over the parsed object; report faults with ctx.Error(pointer + "/field", ...).
    SchemaBuilder& Check(std::function<void(const T&, LoadContext&, const std::string& pointer)> check) {
        _schema.checks.push_back([check, to = _toThis](const void* object, LoadContext& ctx, const std::string& p) {
            check(*Cast(to, const_cast<void*>(object)), ctx, p);
        });
        return *this;
    }

private:
    static T* Cast(const std::function<void*(void*)>& to, void* object) {
        return static_cast<T*>(to ? to(object) : object);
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
    std::function<void*(void*)> _toThis;
};

template <class T>
SchemaBuilder<T> RegisterComponent(std::string typeName) {
    TypeSchema& s = ComponentRegistry::Instance().AddSchema(std::move(typeName), typeid(T));
    s.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires { T::kOnePerObject; }) s.onePerObject = T::kOnePerObject;
    // The loader hands fields a Component*; T may hold another base ahead of Component.
    SchemaBuilder<T> builder(s, [](void* object) -> void* { return static_cast<T*>(static_cast<Component*>(object)); });
    builder.DescribeIfAny();
    return builder;
}

template <class T>
SchemaBuilder<T> RegisterAsset(std::string typeName) {
    TypeSchema& s = ComponentRegistry::Instance().AddSchema(std::move(typeName), typeid(T));
    s.createAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    SchemaBuilder<T> builder(s);
    builder.DescribeIfAny();
    return builder;
}

template <class T>
SchemaBuilder<T> RegisterRecord(std::string typeName) {
    SchemaBuilder<T> builder(ComponentRegistry::Instance().AddSchema(std::move(typeName), typeid(T)));
    builder.DescribeIfAny();
    return builder;
}

}  // namespace engine
