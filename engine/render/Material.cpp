/*
 * Reads a material's colours from JSON arrays, reporting a wrong shape or element through the load
 * context with its path. ReadRgb wraps ReadColor and drops the alpha.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"

namespace engine {

bool Material::ReadColor(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.TypeError(p, "[r, g, b] or [r, g, b, a]", j);
    // Alpha starts at 1, so [0.5, 0.2, 0] reads as opaque (0.5, 0.2, 0, 1).
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.TypeError(p + "/" + std::to_string(i), "a number", j[i]);
        c[static_cast<glm::length_t>(i)] = j[i].get<float>();
    }
    // Written only once every element has passed, so a bad array leaves the caller's colour
    // unchanged.
    out = c;
    return true;
}

bool Material::ReadRgb(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx, const std::string& p) {
    glm::vec4 c;
    if (!ReadColor(j, c, ctx, p)) return false;
    out = glm::vec3(c);
    return true;
}

void Material::Describe(SchemaBuilder<Material> schema) {
    schema.Custom("color", [](Material& m, const nlohmann::json& j, LoadContext& ctx, const std::string& p) { return ReadColor(j, m.color, ctx, p); })
        .Custom("emission", [](Material& m, const nlohmann::json& j, LoadContext& ctx, const std::string& p) { return ReadRgb(j, m.emission, ctx, p); });
}

}  // namespace engine
