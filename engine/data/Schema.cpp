#include "engine/data/Schema.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace json_access {

bool IsNull(const nlohmann::json& j) { return j.is_null(); }
bool IsString(const nlohmann::json& j) { return j.is_string(); }
bool IsArray(const nlohmann::json& j) { return j.is_array(); }
bool IsObject(const nlohmann::json& j) { return j.is_object(); }
std::size_t Size(const nlohmann::json& j) { return j.size(); }
const nlohmann::json& At(const nlohmann::json& j, std::size_t i) { return j[i]; }
std::string String(const nlohmann::json& j) { return j.get<std::string>(); }

bool ReadSigned(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::int64_t& out, LoadContext& ctx,
                const std::string& p) {
    if (!j.is_number_integer()) return ctx.TypeError(p, "an integer", j);
    bool fits;
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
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
        fits = v >= 0 && static_cast<std::uint64_t>(v) <= max;
        out = static_cast<std::uint64_t>(v);
    }
    if (!fits) return ctx.Error(p, j.dump() + " does not fit this field");
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) return ctx.TypeError(p, "a number", j);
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

bool FieldIO<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx, const std::string& p) {
    glm::vec3 euler;
    if (!FieldIO<glm::vec3>::Read(j, euler, ctx, p)) return false;
    out = Transform::EulerToQuat(euler);
    return true;
}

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
