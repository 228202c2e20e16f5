#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/data/Describe.h"

namespace engine {

class LoadContext;

/// How a surface looks: a flat colour lit by the scene's light, plus light of its own.
/// A settings asset ("type": "Material") or written inline in a renderer's list. Shared
/// between renderers, so it is never changed in place: swap the renderer's slot instead.
struct Material {
    static void Describe(SchemaBuilder<Material> schema);
    /// [r, g, b] or [r, g, b, a], each 0..1; a missing alpha is opaque. Lights read their colours so too.
    static bool ReadColor(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx, const std::string& pointer);
    /// A colour whose alpha, if written, is dropped.
    static bool ReadRgb(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx, const std::string& pointer);

    /// Alpha below 1 draws the surface blended, after every opaque one.
    glm::vec4 color{1.0f};
    /// Added after lighting, so an emissive surface shows in shadow too (a hit flash).
    glm::vec3 emission{0.0f};

    bool transparent() const { return color.a < 0.999f; }
    /// Magenta: what a renderer shows for a slot that holds no material.
    static const std::shared_ptr<const Material>& Placeholder();
};

}  // namespace engine
