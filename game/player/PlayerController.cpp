/*
 * Moves and turns the character from the stick vector of InputManager. Update shifts the transform
 * and, at intervals, refreshes the values PlayerAnimation reads; FixedUpdate turns the character;
 * LateUpdate and the finger-up event stop the body. Movement goes through the transform and not
 * the body's velocity, so clearing that velocity does not undo a step already taken.
 */
#include "game/player/PlayerController.h"

#include <glm/glm.hpp>

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"

namespace {

// What the frame hooks hand the finger-taking steps, which ignore it.
const engine::Finger kNoFinger{};

// Below this the movement vector has no direction worth turning to.
constexpr float kTurnEpsilon = 1e-6f;

}  // namespace

void PlayerController::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    _player = GetComponent<::Player>();
    _currentRotationSensitivity = _initRotationSensitivity;
    _currentRotationSensitivityEditor = _initRotationSensitivityEditor;
}

void PlayerController::OnEnable() {
    // The handler captures this and is filed under it, so OnDisable has to unsubscribe with the
    // same key, or a later finger-up could call into a destroyed controller.
    if (engine::TouchInput* touch = engine::TouchInput::TryInstance())
        touch->OnFingerUp(this, [this](const engine::Finger& f) { ResetRigidbodyMovement(f); });
}

void PlayerController::OnDisable() {
    if (engine::TouchInput* touch = engine::TouchInput::TryInstance()) touch->Unsubscribe(this);
}

bool PlayerController::IsPrimaryPointerHeld() {
    const engine::TouchInput* touch = engine::TouchInput::TryInstance();
    return touch && touch->IsPrimaryPointerHeld();
}

void PlayerController::Update() {
    PlayerMovement(kNoFinger);
    // The interval is tested before this frame's time is added. With 0.1 s and frames of 0.03 s,
    // the timer reaches 0.12 before it passes, so the values refresh every fourth frame.
    if (_timer >= _durationBetweenCalls) {
        _timer = 0.0f;
        UpdateCharacterVelocityVariables();
        UpdateSpeedMultiplier();
    }
    _timer += engine::Time::deltaTime();
}

void PlayerController::FixedUpdate() { PlayerRotation(kNoFinger); }

void PlayerController::LateUpdate() {
    // Runs in every frame without a held pointer, so a push from a collision cannot leave the
    // character sliding.
    if (!IsPrimaryPointerHeld()) ResetRigidbodyMovement(kNoFinger);
}

void PlayerController::PlayerMovement(const engine::Finger& /*finger*/) {
    const glm::vec2 d = InputManager::DeltaVector();
    const float speed = _isSlow ? _transformSpeed / 3.0f : _transformSpeed;
    const float t = engine::Time::deltaTime();
    // Frame time makes the distance per second independent of the frame rate. A speed of 6 drops
    // to 2 when slow, so a push of 1 over 0.02 s moves 0.04.
    transform().Translate(glm::vec3(d.x * t * speed, 0.0f, d.y * t * speed));
}

void PlayerController::PlayerRotation(const engine::Finger& /*finger*/) {
    if (!IsPrimaryPointerHeld()) return;
    const glm::vec2 d = InputManager::DeltaVector();
    // A finger resting on the stick gives no direction: keep facing where we went last,
    // rather than snapping to world forward every time the screen is touched.
    if (glm::dot(d, d) < kTurnEpsilon) return;
    // The vertical speed tilts the look: a push of (1, 0) while falling at 1 points 45 degrees
    // down. The test above guarantees a horizontal part, so the vector is never zero and never
    // parallel to the up axis.
    const float vy = _rigidbody ? _rigidbody->velocity().y : 0.0f;
    const glm::vec3 look = glm::normalize(glm::vec3(d.x, vy, d.y));
    transform().LookAt(transform().position() + look, glm::vec3(0.0f, 1.0f, 0.0f));
}

void PlayerController::ResetRigidbodyMovement(const engine::Finger& /*finger*/) {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void PlayerController::UpdateCharacterVelocityVariables() {
    // The character turns to face the push, so its movement counts as forward and there is no
    // sideways part.
    RightVelocity = 0.0f;
    // An on/off value, not a speed: a push of 0.04 gives 0 and one of 0.06 gives 1. The strength
    // of the push goes into SpeedMultiplier.
    ForwardVelocity = glm::length(InputManager::DeltaVector()) > 0.05f ? 1.0f : 0.0f;
}

void PlayerController::UpdateSpeedMultiplier() { SpeedMultiplier = glm::length(InputManager::DeltaVector()); }

void PlayerController::SetRotationSensitivitySlowSeq() {
    // Divides the initial values, not the current ones, so a second call during the slow phase
    // stays at a third instead of falling to a ninth.
    _currentRotationSensitivity = _initRotationSensitivity / 3.0f;
    _currentRotationSensitivityEditor = _initRotationSensitivityEditor / 3.0f;
    // Drops a restore still pending from an earlier call, which would otherwise end the new slow
    // phase before its 0.3 s are over.
    _adjustTween.Kill();
    _adjustTween = engine::Tweens::DelayedCall(
        0.3f,
        [this] {
            _currentRotationSensitivity = _initRotationSensitivity;
            _currentRotationSensitivityEditor = _initRotationSensitivityEditor;
        },
        engine::Ref<engine::Object>(this));
}

void PlayerController::Describe(engine::SchemaBuilder<PlayerController> schema) {
    using C = PlayerController;
    using engine::LoadContext;
    schema.Field("_transformSpeed", &C::_transformSpeed)
        .Field("_isSlow", &C::_isSlow)
        .Field("_durationBetweenCalls", &C::_durationBetweenCalls)
        .Field("_initRotationSensitivity", &C::_initRotationSensitivity)
        .Field("_initRotationSensitivityEditor", &C::_initRotationSensitivityEditor)
        .Check([](const C& c, LoadContext& ctx, const std::string& p) {
            // The negated comparison also rejects NaN, which a plain test for less than zero would
            // let through.
            if (!(c._transformSpeed >= 0.0f)) ctx.Error(p + "/_transformSpeed", "must not be negative");
            if (!(c._durationBetweenCalls >= 0.0f)) ctx.Error(p + "/_durationBetweenCalls", "must not be negative");
        });
}
