/*
 * Turns a request for one zoom step into a short tween of the game camera's field of view. Both
 * public steps go through ZoomTo, which reads the starting angle from the camera it is given,
 * clamps the goal and lets the tween drive the game camera. Data reaches the same steps through
 * two named functions bound in Awake, where an argument without a virtual camera falls back to the
 * game camera.
 */
#include "game/framework/CameraZoomController.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/data/Schema.h"
#include "engine/tween/Tweens.h"

namespace Zanthe::CameraSystem {

void CameraZoomController::Awake() {
    // An object that fails to register as the instance stops here and binds no functions for data
    // to call.
    if (!RegisterAsInstance()) return;
    auto cameraOf = [this](const engine::CallArgument& a) {
        engine::GameObject* go = a.object.Get();
        engine::VirtualCamera* camera = go ? go->GetComponent<engine::VirtualCamera>() : nullptr;
        return camera ? camera : _gameVcam.Get();
    };
    gameObject().functions().Register(*this, "IncreaseZoomLevel",
                                      [this, cameraOf](const engine::CallArgument& a) { IncreaseZoomLevel(cameraOf(a)); });
    gameObject().functions().Register(*this, "DecreaseZoomLevel",
                                      [this, cameraOf](const engine::CallArgument& a) { DecreaseZoomLevel(cameraOf(a)); });
}

void CameraZoomController::IncreaseZoomLevel(engine::VirtualCamera* targetVcam) { ZoomTo(targetVcam, 1.0f); }
void CameraZoomController::DecreaseZoomLevel(engine::VirtualCamera* targetVcam) { ZoomTo(targetVcam, -1.0f); }

void CameraZoomController::ZoomTo(engine::VirtualCamera* targetVcam, float step) {
    engine::VirtualCamera* game = _gameVcam.Get();
    if (!game || !targetVcam) return;
    // From 89.5 a step out gives 90.5, clamped to 90; from 40 a step either way lands on 60.
    const float end = std::clamp(targetVcam->fieldOfView() + step, kMinFieldOfView, kMaxFieldOfView);
    // The tween runs on after this call returns, so its callbacks hold a Ref and test it on each
    // use instead of keeping a raw pointer.
    engine::Ref<engine::VirtualCamera> camera = game;
    // Not kept: a later zoom starts its own tween from wherever this one has got to.
    engine::Tweens::To<float>([camera] { return camera ? camera->fieldOfView() : 0.0f; },
                              [camera](float fov) {
                                  if (engine::VirtualCamera* c = camera.Get()) c->SetFieldOfView(fov);
                              },
                              end, kZoomSeconds, engine::Ref<engine::Object>(game));
}

void CameraZoomController::Describe(engine::SchemaBuilder<CameraZoomController> schema) {
    Singleton<CameraZoomController>::Describe(schema.As<Singleton<CameraZoomController>>());
    schema.Field("_gameVcam", &CameraZoomController::_gameVcam);
}

}  // namespace Zanthe::CameraSystem
