#pragma once
#include <glm/glm.hpp>

#include "engine/camera/CameraExtension.h"
#include "engine/data/Describe.h"

namespace engine {

/// Keeps what a virtual camera shows inside a box of the world: after the Body stage it
/// slides the camera sideways and along the ground, never up or down, until the whole
/// view's footprint on the box's floor (its lowest face) lies within the box's width
/// and depth. A level whose box is its ground and walls thus never shows the void beyond
/// them; a view wider than the box is centred on it. The camera's own pose keeps the
/// confined position, so damping next frame starts from there.
class CameraConfiner : public CameraExtension {
public:
    static void Describe(SchemaBuilder<CameraConfiner> schema);
    CameraConfiner() = default;

    const glm::vec3& center() const { return _center; }
    const glm::vec3& size() const { return _size; }
    void SetBox(const glm::vec3& center, const glm::vec3& size) {
        _center = center;
        _size = size;
    }
    /// True when `point` lies within the box's width and depth (height is not asked).
    bool ContainsGroundPoint(const glm::vec3& point) const;

    /// Where a camera at `position`, turned by `rotation`, with this vertical field of
    /// view and width-over-height aspect, must stand so that its footprint fits the box.
    glm::vec3 Confine(const glm::vec3& position, const glm::quat& rotation, float fieldOfViewDegrees, float aspect) const;

    void PostPipelineStage(VirtualCamera& camera, Stage stage, CameraState& state, float dt) override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{10.0f, 0.0f, 10.0f};
};

}  // namespace engine
