#include "engine/data/Schema.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/EngineComponents.h"

namespace engine {

namespace {

/// [r, g, b] or [r, g, b, a], each 0..1; a missing alpha is opaque.
bool ReadColor(const nlohmann::json& j, glm::vec4& out, LoadContext& ctx, const std::string& p) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.TypeError(p, "[r, g, b] or [r, g, b, a]", j);
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.TypeError(p + "/" + std::to_string(i), "a number", j[i]);
        c[static_cast<glm::length_t>(i)] = j[i].get<float>();
    }
    out = c;
    return true;
}

bool ReadRgb(const nlohmann::json& j, glm::vec3& out, LoadContext& ctx, const std::string& p) {
    glm::vec4 c;
    if (!ReadColor(j, c, ctx, p)) return false;
    out = glm::vec3(c);
    return true;
}

void CheckUnitRange(float value, LoadContext& ctx, const std::string& p) {
    if (!(value >= 0.0f && value <= 1.0f)) ctx.Error(p, "must be between 0 and 1");
}

/// A slot is a material asset path, a material written inline, or null (an empty slot,
/// drawn as the placeholder if it is the one shown).
bool ReadMaterialSlot(const nlohmann::json& j, MeshRenderer::MaterialRef& out, LoadContext& ctx, const std::string& p) {
    if (j.is_object()) {
        const TypeSchema* schema = ComponentRegistry::Instance().FindByType(typeid(Material));
        auto material = std::make_shared<Material>();
        if (!schema->ReadAll(material.get(), j, ctx, p, {"type"})) return false;
        out = std::move(material);
        return true;
    }
    if (!j.is_null() && !j.is_string()) return ctx.TypeError(p, "a material asset path, a material object or null", j);
    return FieldIO<MeshRenderer::MaterialRef>::Read(j, out, ctx, p);
}

}  // namespace

void RegisterRenderComponents() {
    RegisterAsset<Material>("Material")
        .Custom("color", [](Material& m, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            return ReadColor(j, m.color, ctx, p);
        })
        .Custom("emission", [](Material& m, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            return ReadRgb(j, m.emission, ctx, p);
        });

    RegisterComponent<MeshRenderer>("MeshRenderer")
        .Custom("mesh",
                [](MeshRenderer& r, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    if (!j.is_string()) return ctx.TypeError(p, "a mesh name", j);
                    const std::string name = j.get<std::string>();
                    if (PrimitiveMeshes::Parse(name, r._mesh)) return true;
                    return ctx.Error(p, "unknown mesh \"" + name + "\" (one of: " + std::string(PrimitiveMeshes::NameList()) + ")");
                })
        .Custom("materials",
                [](MeshRenderer& r, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    if (!j.is_array()) return ctx.TypeError(p, "a list of materials", j);
                    r._materials.assign(j.size(), nullptr);
                    bool ok = true;
                    for (size_t i = 0; i < j.size(); ++i) ok &= ReadMaterialSlot(j[i], r._materials[i], ctx, p + "/" + std::to_string(i));
                    return ok;
                })
        .Field("drawnSlot", &MeshRenderer::_drawnSlot)
        .Field("castShadows", &MeshRenderer::_castShadows)
        .Check([](const MeshRenderer& r, LoadContext& ctx, const std::string& p) {
            if (r._drawnSlot < 0) ctx.Error(p + "/drawnSlot", "must not be negative");
            else if (static_cast<size_t>(r._drawnSlot) >= r._materials.size())
                ctx.Warning(p + "/drawnSlot", "names slot " + std::to_string(r._drawnSlot) + " of " +
                                                  std::to_string(r._materials.size()) + " materials; it draws magenta");
        });

    RegisterComponent<Light>("Light")
        .Custom("color", [](Light& l, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            return ReadRgb(j, l._color, ctx, p);
        })
        .Field("intensity", &Light::_intensity)
        .Custom("ambientColor", [](Light& l, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            return ReadRgb(j, l._ambientColor, ctx, p);
        })
        .Field("shadows", &Light::_shadows)
        .Field("shadowStrength", &Light::_shadowStrength)
        .Field("shadowDistance", &Light::_shadowDistance)
        .Check([](const Light& l, LoadContext& ctx, const std::string& p) {
            if (l._intensity < 0.0f) ctx.Error(p + "/intensity", "must not be negative");
            CheckUnitRange(l._shadowStrength, ctx, p + "/shadowStrength");
            if (!(l._shadowDistance > 0.0f)) ctx.Error(p + "/shadowDistance", "must be above 0");
        });
}

}  // namespace engine
