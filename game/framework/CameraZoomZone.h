#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zanthe::CameraSystem {

class CameraZoomController;

/// A stretch of level where the camera pulls out: while the character (tag "_Player") is
/// in its trigger volume, the zoom controller widens the game camera one degree at a time
/// until it has gone `_zoomSteps` degrees out; once the character leaves it steps back as
/// many. Each step waits for the last to land, so going in and out any number of times
/// brings the lens back to exactly where it was.
class CameraZoomZone : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<CameraZoomZone> schema);

    CameraZoomController* Controller() const { return _cameraZoomController.Get(); }
    void SetController(CameraZoomController* controller) { _cameraZoomController = controller; }
    int ZoomSteps() const { return _zoomSteps; }
    void SetZoomSteps(int steps) { _zoomSteps = steps; }
    /// Degrees the camera is out by this zone now (counting a step on its way).
    int StepsTaken() const { return _stepsTaken; }
    bool CharacterInside() const { return _contacts > 0; }

    /// After the physics step, once per new contact.
    void OnTriggerEnter(engine::Collider& other) override;
    /// After the physics step, the first step apart.
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

private:
    engine::Ref<CameraZoomController> _cameraZoomController;
    int _zoomSteps = 10;

    int _contacts = 0;
    int _stepsTaken = 0;
    float _stepEnd = 0.0f;       // the field of view the running step heads for
    float _stepSeconds = 0.0f;   // how long the running step has been on its way
    bool _stepping = false;
};

}  // namespace Zanthe::CameraSystem
