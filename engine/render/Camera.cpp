/*
 * Tracks the enabled cameras and converts between world space, clip space and screen pixels.
 * OnEnable and OnDisable maintain the shared list that main() searches. The matrices and the point
 * conversions are separate routes: the latter work straight from the pose and field of view, with
 * the same field of view clamp so that both agree. ScreenPointToRay builds on ScreenToWorldPoint.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/Schema.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : _enabledCameras)
        if (camera->gameObject().CompareTag("MainCamera") && camera->isActiveAndEnabled()) return camera;
    for (Camera* camera : _enabledCameras)
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    // A repeated enable keeps the camera's first place in the list, so the order main() depends on
    // does not shift.
    if (std::find(_enabledCameras.begin(), _enabledCameras.end(), this) == _enabledCameras.end())
        _enabledCameras.push_back(this);
}

void Camera::OnDisable() { std::erase(_enabledCameras, this); }

float Camera::screenAspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The inverse of the unscaled pose: a scaled camera object must not zoom the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The setters accept any value, so the limits are applied here: a field of view of 0 or 180
    // degrees would give a degenerate projection.
    float fov = std::clamp(_fieldOfView, 0.01f, 179.0f);
    float nearPlane = std::max(_nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, since equal planes would divide by zero: near 0.3
    // with far 0.1 gives a far plane of 0.3003.
    float farPlane = std::max(_farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

glm::mat4 Camera::ViewProjectionMatrix() const { return ProjectionMatrix(screenAspect()) * ViewMatrix(); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // Undoes position and rotation only, so the object's scale is ignored just as in ViewMatrix.
    glm::vec3 view = glm::inverse(t.rotation()) * (world - t.position());
    float tanHalf = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // A point on the camera's plane has no projection; nudging the depth keeps the
    // result finite (far off screen) instead of dividing by zero.
    float depth = view.z;
    float divisor = std::abs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth;
    // With a 90 degree view (tanHalf 1) on an 800x400 screen, a view point (2, 0, 2) gives ndcX 2
    // / (2 * 1 * 2) = 0.5, which lands on pixel x 600, y 200.
    float ndcX = view.x / (divisor * tanHalf * screenAspect());
    float ndcY = view.y / (divisor * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    float tanHalf = std::tan(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)) * 0.5f);
    float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    // Multiplying by the depth reverses the perspective divide, so a depth of 0 returns the
    // camera's own position for every pixel.
    glm::vec3 view{ndcX * tanHalf * screenAspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 origin = transform().position();
    // Any positive depth gives the same direction; 1 keeps the offset from the origin well away
    // from zero length before it is normalized.
    glm::vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

void Camera::Describe(SchemaBuilder<Camera> schema) {
    schema.Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Check([](const Camera& c, LoadContext& ctx, const std::string& p) {
            // The conditions are negated ranges, so a NaN fails them too.
            if (!(c._fieldOfView > 0.0f && c._fieldOfView < 180.0f)) ctx.Error(p + "/fieldOfView", "must be between 0 and 180 degrees");
            if (!(c._nearClipPlane > 0.0f)) ctx.Error(p + "/nearClipPlane", "must be above 0");
            if (!(c._farClipPlane > c._nearClipPlane)) ctx.Error(p + "/farClipPlane", "must be beyond nearClipPlane");
        });
}

}  // namespace engine
