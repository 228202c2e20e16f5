#include "game/zombies/ZombieMovement.h"

#include <memory>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/zombies/Zombie.h"

namespace {

bool LevelRunning() { return LevelManager::CurrentLevelState == LevelState::LevelStarted; }

::Player* LevelPlayer() {
    // TryInstance: a level without references has nobody to chase, and asking must not
    // conjure an empty references object into the scene.
    LevelReferences* references = LevelReferences::TryInstance();
    return references ? references->Player() : nullptr;
}

// A zero vector stays zero instead of turning into NaNs.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void ZombieMovement::Awake() {
    _zombie = GetComponent<Zombie>();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void ZombieMovement::Start() {
    // Designers place zombies by eye: stand each on the walkable surface at its base
    // offset before the first frame, as a freshly enabled agent does, so it waits upright
    // instead of being shoved out of the ground by physics.
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get())
        agent->Warp(transform().position() - glm::vec3(0.0f, agent->baseOffset(), 0.0f));
}

void ZombieMovement::Update() {
    if (!LevelRunning() || _preventMovement || _sinking) return;
    // A stopped clock (a paused game) moves nobody: even a step of zero would put a zombie
    // that physics had lifted back onto the ground.
    if (engine::Time::deltaTime() <= 0.0f) return;
    ::Player* player = LevelPlayer();
    engine::Transform* target = player ? player->ZombieTargetPos.Get() : nullptr;
    if (!target) return;
    _direction = NormalizedOrZero(target->position() - transform().position());
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) agent->Move(_direction * engine::Time::deltaTime());
}

void ZombieMovement::LateUpdate() {
    if (!LevelRunning() || _preventMovement || _sinking) return;
    if (_direction == glm::vec3(0.0f)) return;  // standing on the target: keep the last facing
    engine::Transform& self = transform();
    // Most frames a chasing zombie already faces its way; a rewrite would only churn the
    // pose of its whole rig and its body.
    if (glm::dot(self.forward(), _direction) > 1.0f - 1e-6f) return;
    self.LookAt(self.position() + _direction);
}

void ZombieMovement::DelayMovement(float delay) {
    _preventMovement = true;
    engine::Tweens::DelayedCall(delay, [this] { _preventMovement = false; }, engine::Ref<engine::Object>(this));
}

void ZombieMovement::KnockBack() {
    _preventMovement = true;
    // Away from the character's body itself, not from the point zombies steer to.
    glm::vec3 direction(0.0f);
    if (::Player* player = LevelPlayer())
        direction = NormalizedOrZero(transform().position() - player->transform().position());
    Force(direction);
    engine::Tweens::DelayedCall(kKnockBackHoldSeconds, [this] { _preventMovement = false; },
                                engine::Ref<engine::Object>(this));
}

void ZombieMovement::Force(const glm::vec3& direction) {
    // The push is a force, so how far it throws the zombie is the template's mass to tune.
    // The timer lives outside the step: the scene runs a copy of the step each frame.
    auto timer = std::make_shared<float>(0.0f);
    StartRoutine([this, direction, timer] {
        engine::Rigidbody* body = _rigidbody.Get();
        if (*timer > kKnockBackPushSeconds) {
            if (body) {
                body->SetVelocity(glm::vec3(0.0f));
                body->SetAngularVelocity(glm::vec3(0.0f));
            }
            return false;
        }
        if (body) body->AddForce(direction * kKnockBackForce, engine::ForceMode::Force);
        *timer += engine::Time::deltaTime();
        return true;
    });
}

void ZombieMovement::DownDeathMovement() {
    // Once sinking, nothing brings the body back: a timed release that comes due now
    // would otherwise let the chase snap it back onto the walkable surface.
    _sinking = true;
    _preventMovement = true;
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // The tween owns the pose from here; gravity and the ground must not fight it.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetIsKinematic(true);
    }
    engine::Transform& self = transform();
    const glm::vec3 end = self.position() - glm::vec3(0.0f, kSinkDepth, 0.0f);
    engine::Ref<engine::GameObject> object(&gameObject());
    engine::Tweens::DOMove(self, end, kSinkSeconds).OnComplete([object] {
        if (object) engine::Destroy(object.Get());
    });
}
