#pragma once
#include "engine/scene/Ref.h"
#include "game/framework/AnimationSystemManager.h"

namespace engine {
class Rigidbody;
}

class PlayerController;

/// Feeds the walk blend tree from the controller every frame and shows or hides the
/// weapons' attack layers (layer 0, the base layer, always stays).
class PlayerAnimation : public Zanthe::AbstractSystem::AnimationSystemManager {
public:
    PlayerAnimation() = default;

    void SetWalkBlendTreeAnimationsSpeed(float multiplier);
    /// Only `targetLayer` (clamped to the animator's layers) shows on top of the base layer.
    void OpenAnimLayer(int targetLayer);
    void CloseAllAnimLayers();

    void Awake() override;
    void OnAssignAnimator() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<PlayerController> _playerController;
};
