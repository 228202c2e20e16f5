/*
 * Keeps the enabled lights in enable order and reads light settings from data. OnEnable appends,
 * OnDisable and the destructor remove, and main() returns the front entry, so when that light is
 * disabled the next in order takes over.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Enable order, so "the first light" does not depend on hash or address order.
std::vector<Light*>& Lights() {
    // Built on first use, so the list exists whatever order static objects are initialised in.
    static std::vector<Light*> lights;
    return lights;
}
void Remove(Light* light) {
    auto& all = Lights();
    all.erase(std::remove(all.begin(), all.end(), light), all.end());
}
}  // namespace

// Keeps a dead pointer out of the list; removing a light that OnDisable already took out does
// nothing.
Light::~Light() { Remove(this); }

glm::vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { Remove(this); }

void Light::Describe(SchemaBuilder<Light> schema) {
    // Both colours go through Material::ReadRgb, so a fourth number is accepted and dropped.
    schema.Custom("color", [](Light& l, const nlohmann::json& j, LoadContext& ctx, const std::string& p) { return Material::ReadRgb(j, l._color, ctx, p); })
        .Field("intensity", &Light::_intensity)
        .Custom("ambientColor",
                [](Light& l, const nlohmann::json& j, LoadContext& ctx, const std::string& p) { return Material::ReadRgb(j, l._ambientColor, ctx, p); })
        .Field("shadows", &Light::_shadows)
        .Field("shadowStrength", &Light::_shadowStrength)
        .Field("shadowDistance", &Light::_shadowDistance)
        .Check([](const Light& l, LoadContext& ctx, const std::string& p) {
            if (l._intensity < 0.0f) ctx.Error(p + "/intensity", "must not be negative");
            if (!(l._shadowStrength >= 0.0f && l._shadowStrength <= 1.0f)) ctx.Error(p + "/shadowStrength", "must be between 0 and 1");
            if (!(l._shadowDistance > 0.0f)) ctx.Error(p + "/shadowDistance", "must be above 0");
        });
}

}  // namespace engine
