#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"


namespace Zanthe::CameraSystem {

/// Steps the game camera's field of view by a degree, between 60 and 90, over 0.3 s.
/// Data may call "IncreaseZoomLevel" / "DecreaseZoomLevel" with a virtual camera's object
/// (none: the game camera itself).
class CameraZoomController : public Singleton<CameraZoomController> {
public:
    static void Describe(engine::SchemaBuilder<CameraZoomController> schema);
    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 90.0f;
    static constexpr float kZoomSeconds = 0.3f;

    engine::VirtualCamera* GameVcam() const { return _gameVcam.Get(); }
    void SetGameVcam(engine::VirtualCamera* camera) { _gameVcam = camera; }

    /// Tweens the game camera to `targetVcam`'s field of view + 1, clamped; callers pass the game camera.
    void IncreaseZoomLevel(engine::VirtualCamera* targetVcam);
    void DecreaseZoomLevel(engine::VirtualCamera* targetVcam);

    void Awake() override;

private:
    void ZoomTo(engine::VirtualCamera* targetVcam, float step);

    engine::Ref<engine::VirtualCamera> _gameVcam;
};

}  // namespace Zanthe::CameraSystem
