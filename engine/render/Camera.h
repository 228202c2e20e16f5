#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace engine {

/// A half-line from a camera into the world; direction has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective view from its object's pose: it looks along the transform's +Z with +X
/// to the right of the screen. Screen points are pixels of Screen (x right, y up) with
/// z the depth in world units along the camera's forward.
class Camera : public Component {
public:
    static void Describe(SchemaBuilder<Camera> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    Camera() = default;

    /// The first enabled camera on an active object tagged "MainCamera", else the first
    /// enabled camera, in the order they were enabled; null when there is none.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras() { return _enabledCameras; }

    /// Vertical, in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    const glm::vec4& backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& rgba) { _backgroundColor = rgba; }

    /// Width over height of the screen.
    static float screenAspect();

    /// World to view space (left-handed: the camera looks down +Z); the object's scale is ignored.
    glm::mat4 ViewMatrix() const;
    /// View to GL clip space (depth -1..1).
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// Projection for the screen's aspect times the view.
    glm::mat4 ViewProjectionMatrix() const;

    /// Points behind the camera come out with a negative z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// `screen.z` is the depth along the camera's forward of the wanted point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// From the camera's position through the pixel.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static inline std::vector<Camera*> _enabledCameras;
};

}  // namespace engine
