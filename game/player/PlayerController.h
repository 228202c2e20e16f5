#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
struct Finger;
}  // namespace engine

class Player;

/// Moves the character by the game's movement vector, turns it toward that vector while
/// the screen is touched, and stops its body when the finger lifts. Position is written
/// straight to the transform each frame; the body only serves contacts.
class PlayerController : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PlayerController> schema);
    PlayerController() = default;

    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    ::Player* Player() const { return _player.Get(); }

    /// 1 while the movement vector is longer than 0.05, else 0.
    float ForwardVelocity = 0.0f;
    float RightVelocity = 0.0f;
    /// Length of the movement vector: how fast the walk cycle plays.
    float SpeedMultiplier = 0.0f;

    // The finger is not read: these also run from the frame hooks, which have none.
    void PlayerMovement(const engine::Finger& finger);
    void PlayerRotation(const engine::Finger& finger);
    /// Also from the touch library's finger-up, so the body stops in the frame it lifts.
    void ResetRigidbodyMovement(const engine::Finger& finger);

    void UpdateCharacterVelocityVariables();
    void UpdateSpeedMultiplier();

    /// A zombie bumped the character: sensitivities drop to a third until 0.3 s (real
    /// time) after the last bump.
    void SetRotationSensitivitySlowSeq();
    float CurrentRotationSensitivity() const { return _currentRotationSensitivity; }
    float CurrentRotationSensitivityEditor() const { return _currentRotationSensitivityEditor; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static bool IsPrimaryPointerHeld();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<::Player> _player;

    float _transformSpeed = 5.0f;
    bool _isSlow = false;
    float _timer = 0.0f;
    float _durationBetweenCalls = 0.05f;
    float _initRotationSensitivity = 25.0f;
    float _initRotationSensitivityEditor = 5.0f;
    float _currentRotationSensitivity = 25.0f;
    float _currentRotationSensitivityEditor = 5.0f;
    engine::Tween _adjustTween;
};
