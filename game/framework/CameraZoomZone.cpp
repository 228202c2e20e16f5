#include "game/framework/CameraZoomZone.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/finish/TriggerVolumeCheck.h"
#include "game/framework/CameraZoomController.h"

namespace Zanthe::CameraSystem {

namespace {

constexpr const char* kPlayerTag = "_Player";
// A step's tween ends on its value; this only absorbs the float sum on the way.
constexpr float kLandedDegrees = 1e-3f;
// Something else may drive the lens too (data calling the controller): a step that never
// lands must not hold the zone up for good.
constexpr float kGiveUpSeconds = 2.0f * CameraZoomController::kZoomSeconds;

}  // namespace

void CameraZoomZone::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) ++_contacts;
}

void CameraZoomZone::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag) && _contacts > 0) --_contacts;
}

void CameraZoomZone::Update() {
    CameraZoomController* zoom = _cameraZoomController.Get();
    engine::VirtualCamera* camera = zoom ? zoom->GameVcam() : nullptr;
    if (!camera) return;
    if (_stepping) {
        _stepSeconds += engine::Time::deltaTime();
        // The controller tweens from wherever the lens is: a step started before the last
        // one lands would fall short of its degree, and the way back would not match.
        if (std::abs(camera->fieldOfView() - _stepEnd) > kLandedDegrees && _stepSeconds < kGiveUpSeconds) return;
        _stepping = false;
    }
    const int wanted = CharacterInside() ? _zoomSteps : 0;
    if (wanted == _stepsTaken) return;
    const bool out = wanted > _stepsTaken;
    _stepEnd = std::clamp(camera->fieldOfView() + (out ? 1.0f : -1.0f), CameraZoomController::kMinFieldOfView,
                          CameraZoomController::kMaxFieldOfView);
    if (out) zoom->IncreaseZoomLevel(camera);
    else zoom->DecreaseZoomLevel(camera);
    _stepsTaken += out ? 1 : -1;
    _stepping = true;
    _stepSeconds = 0.0f;
}

void CameraZoomZone::Describe(engine::SchemaBuilder<CameraZoomZone> schema) {
    schema.Field("_cameraZoomController", &CameraZoomZone::_cameraZoomController)
        .Field("_zoomSteps", &CameraZoomZone::_zoomSteps)
        .Check([](const CameraZoomZone& zone, engine::LoadContext& ctx, const std::string& p) {
            RequireTriggerVolume(zone, ctx, p, "CameraZoomZone");
            if (zone._zoomSteps < 1) ctx.Error(p + "/_zoomSteps", "must be at least 1 degree");
            const CameraZoomZone* self = &zone;
            ctx.DeferCheck([self, p](engine::LoadContext& c) {
                const std::string who = "CameraZoomZone on '" + self->gameObject().name() + "'";
                const CameraZoomController* zoom = self->_cameraZoomController.Get();
                if (!zoom) {
                    c.Error(p + "/_cameraZoomController", who + " names no object with a CameraZoomController");
                    return;
                }
                const engine::VirtualCamera* camera = zoom->GameVcam();
                if (!camera) {
                    c.Error(p + "/_cameraZoomController",
                            who + ": the CameraZoomController on '" + zoom->gameObject().name() + "' has no _gameVcam to zoom");
                    return;
                }
                // The controller clamps every step to its range: a step lost to the clamp on
                // the way out (or the jump up to its floor) is never undone on the way back.
                const float from = camera->fieldOfView();
                const float to = from + static_cast<float>(self->_zoomSteps);
                if (from < CameraZoomController::kMinFieldOfView || to > CameraZoomController::kMaxFieldOfView)
                    c.Error(p + "/_zoomSteps", who + " would zoom '" + camera->gameObject().name() + "' from " +
                                                   std::to_string(static_cast<int>(std::lround(from))) + " to " +
                                                   std::to_string(static_cast<int>(std::lround(to))) +
                                                   " degrees; the zoom controller keeps to 60-90, so the camera would not come back");
            });
        });
}

}  // namespace Zanthe::CameraSystem
