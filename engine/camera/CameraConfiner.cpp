#include "engine/camera/CameraConfiner.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A corner ray that runs level with the floor or above it never meets it: its footprint
// reaches this far, so the view is centred on the box instead.
constexpr float kFarFootprint = 1000.0f;

// Moves `value` (the camera's coordinate) so that [value + lowOffset, value + highOffset]
// lies within [boxLow, boxHigh]; a span wider than the box is centred on it.
float ConfineAxis(float value, float lowOffset, float highOffset, float boxLow, float boxHigh) {
    const float least = boxLow - lowOffset;
    const float most = boxHigh - highOffset;
    if (least > most) return 0.5f * (least + most);
    return std::clamp(value, least, most);
}

}  // namespace

bool CameraConfiner::ContainsGroundPoint(const glm::vec3& point) const {
    const glm::vec3 half = 0.5f * _size;
    return std::abs(point.x - _center.x) <= half.x && std::abs(point.z - _center.z) <= half.z;
}

glm::vec3 CameraConfiner::Confine(const glm::vec3& position, const glm::quat& rotation, float fieldOfViewDegrees,
                                  float aspect) const {
    const glm::vec3 half = 0.5f * _size;
    const float floorY = _center.y - half.y;
    const float height = position.y - floorY;
    if (!(height > 0.0f)) return position;  // on or under the floor: there is no footprint to keep in
    const float tanV = std::tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    const float tanH = tanV * aspect;
    glm::vec2 low(kFarFootprint), high(-kFarFootprint);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 dir = rotation * glm::vec3(sx * tanH, sy * tanV, 1.0f);
            // The footprint is the quad where the four corner rays meet the floor.
            float reach = kFarFootprint;
            if (dir.y < 0.0f) reach = std::min(kFarFootprint, height / -dir.y);
            const glm::vec3 hit = dir * reach;
            low = glm::min(low, glm::vec2(hit.x, hit.z));
            high = glm::max(high, glm::vec2(hit.x, hit.z));
        }
    glm::vec3 confined = position;
    confined.x = ConfineAxis(position.x, low.x, high.x, _center.x - half.x, _center.x + half.x);
    confined.z = ConfineAxis(position.z, low.y, high.y, _center.z - half.z, _center.z + half.z);
    return confined;
}

void CameraConfiner::PostPipelineStage(VirtualCamera& /*camera*/, Stage stage, CameraState& state, float /*dt*/) {
    if (stage != Stage::Body) return;
    state.position = Confine(state.position, state.rotation, state.fieldOfView, Camera::screenAspect());
}

void CameraConfiner::Describe(SchemaBuilder<CameraConfiner> schema) {
    schema.Field("center", &CameraConfiner::_center)
        .Field("size", &CameraConfiner::_size)
        .Check([](const CameraConfiner& c, LoadContext& ctx, const std::string& p) {
            if (c._size.x <= 0.0f || c._size.z <= 0.0f || c._size.y < 0.0f)
                ctx.Error(p + "/size", "needs a width and depth above 0 and a height not below 0");
            // The camera starts on the character: a box that leaves the start out would
            // pull the first view away from it and never let it see there.
            const CameraConfiner* confiner = &c;
            ctx.DeferCheck([confiner, p](LoadContext& c2) {
                const auto* camera = confiner->GetComponent<VirtualCamera>();
                if (!camera || !camera->follow()) return;
                const glm::vec3 start = camera->follow()->position();
                if (!confiner->ContainsGroundPoint(start))
                    c2.Error(p + "/center", "the box does not contain the start point (" + std::to_string(start.x) + ", " +
                                                std::to_string(start.z) + ") of the followed object '" +
                                                camera->follow()->gameObject().name() + "'");
            });
        });
}

}  // namespace engine
