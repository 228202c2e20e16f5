#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace engine {

/// The scene's directional light: it shines along its object's forward (+Z) axis and
/// carries the ambient colour that lights every surface. The first enabled one is used;
/// a scene without one draws every surface at its flat colour.
class Light : public Component {
public:
    static void Describe(SchemaBuilder<Light> schema);
    Light() = default;
    ~Light() override;

    glm::vec3 color() const { return _color; }
    void SetColor(const glm::vec3& color) { _color = color; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    glm::vec3 ambientColor() const { return _ambientColor; }
    void SetAmbientColor(const glm::vec3& color) { _ambientColor = color; }

    bool shadows() const { return _shadows; }
    void SetShadows(bool on) { _shadows = on; }
    /// 0: shadows invisible, 1: shadowed surfaces get only the ambient light.
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    /// World units in front of the camera that receive shadows; the map covers no more,
    /// so its texels stay small.
    float shadowDistance() const { return _shadowDistance; }
    void SetShadowDistance(float distance) { _shadowDistance = distance; }

    /// The light's travel direction in world space.
    glm::vec3 direction() const;

    /// The first enabled light on an active object, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _color{1.0f, 0.957f, 0.839f};
    float _intensity = 1.0f;
    glm::vec3 _ambientColor{0.4f, 0.4f, 0.45f};
    bool _shadows = true;
    float _shadowStrength = 0.8f;
    float _shadowDistance = 40.0f;
};

}  // namespace engine
