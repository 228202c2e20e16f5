#include "game/player/Brain.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"

void Brain::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    // A brain needs a solid shape to land on the ground and a trigger to be picked up
    // through; the trigger is the one that switches off, or the brain would fall
    // through the floor while it waits to be pickable.
    engine::Collider* pickup = nullptr;
    _allColliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
        _allColliders.emplace_back(c);
        if (!pickup && c->isTrigger()) pickup = c;
    }
    if (!pickup) pickup = GetComponent<engine::Collider>();
    _collider = pickup;
    if (!_rigidbody) DataFault::LogOnce(gameObject(), "Brain has no Rigidbody; it cannot fall or be thrown");
    if (!_collider) DataFault::LogOnce(gameObject(), "Brain has no collider; it can never be picked up");
    initialScale = transform().localScale();
}

void Brain::DisablePickingWithTimer() {
    pickingTimer = kPickingDelaySeconds;
    isPickingReset = true;
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

void Brain::FixedUpdate() {
    if (!isPickingReset) return;
    pickingTimer -= engine::Time::fixedDeltaTime();
    if (pickingTimer > 0.0f) return;
    isPickingReset = false;
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void Brain::OnTriggerEnter(engine::Collider& other) {
    ::Player* player = other.gameObject().GetComponent<::Player>();
    if (!player) return;
    ::PlayerStack* stack = player->PlayerStack();
    PlayerStackSlot* slot = stack ? stack->GetNextEmptyPlayerStackSlot() : nullptr;
    if (!slot) return;  // a full stack leaves the brain lying for a later contact

    transform().SetParent(&slot->transform(), true);
    _movementTween.Kill();
    _movementTween = engine::Tweens::DOLocalJump(transform(), glm::vec3(0.0f), kJumpPower, 1, kJumpSeconds);
    _rotationTween.Kill();
    _rotationTween = engine::Tweens::DOLocalRotate(transform(), glm::vec3(0.0f), kTurnSeconds, engine::RotateMode::Fast);
    _scaleTween.Kill();
    _scaleTween = engine::Tweens::DOScale(transform(), initialScale * kCarriedScale, kTurnSeconds);
    if (engine::Rigidbody* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
    SetCarriedColliders(true);
    // Set before anyone else searches, so a second brain touched in the same step takes the next slot.
    slot->Brain = this;
    GameSound::Play(stack->GetNextEmptyPlayerStackSlot() ? SoundEvent::BrainPickUp : SoundEvent::StackFull);
}

void Brain::PutInSlot(engine::Transform& slot) {
    _movementTween.Kill();
    _rotationTween.Kill();
    _scaleTween.Kill();
    isPickingReset = false;
    transform().SetParent(&slot, true);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(initialScale * kCarriedScale);
    if (engine::Rigidbody* rb = _rigidbody.Get()) rb->SetIsKinematic(true);
    SetCarriedColliders(true);
}

void Brain::SetCarriedColliders(bool carried) {
    for (const auto& ref : _allColliders)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(!carried);
}

void Brain::Move(const glm::vec3& targetPos, std::function<void()> callback) {
    _isMoving = true;
    _movementTween.Kill();
    engine::Ref<Brain> self(this);
    _movementTween = engine::Tweens::DOMove(transform(), targetPos, kMoveSeconds).OnComplete([self, callback] {
        if (Brain* brain = self.Get()) brain->_isMoving = false;
        if (callback) callback();
    });
}

void Brain::ResetObject() {
    // A flight or jump still running would drag the brain out of the pool's care.
    _movementTween.Kill();
    _rotationTween.Kill();
    _scaleTween.Kill();
    if (engine::Rigidbody* rb = _rigidbody.Get()) rb->SetIsKinematic(false);
    SetCarriedColliders(false);
    _isMoving = false;
    transform().SetLocalScale(initialScale);
}
