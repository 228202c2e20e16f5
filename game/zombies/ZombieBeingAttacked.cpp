#include "game/zombies/ZombieBeingAttacked.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/weapons/IHitToZombie.h"
#include "game/zombies/Zombie.h"

namespace {

bool LevelRunning() { return LevelManager::CurrentLevelState == LevelState::LevelStarted; }

}  // namespace

void ZombieBeingAttacked::Awake() { _zombie = GetComponent<Zombie>(); }

void ZombieBeingAttacked::Update() {
    if (LevelRunning()) _timer += engine::Time::deltaTime();
    // Once the interval has passed, a further wait changes no comparison, and with nothing
    // in contact nothing reads it: most of a horde stops counting until a contact comes.
    if (_contacts == 0 && _timer >= _duration) SetWantsUpdate(false);
}

void ZombieBeingAttacked::OnCollisionEnter(const engine::Collision& collision) {
    ++_contacts;
    SetWantsUpdate(true);
    if (!LevelRunning()) return;
    // Any new contact restarts the interval, not only hits.
    _timer = 0.0f;
    if (collision.gameObject && collision.gameObject->CompareTag(kHitTag)) HitBy(*collision.gameObject);
}

void ZombieBeingAttacked::OnCollisionStay(const engine::Collision& collision) {
    if (_timer < _duration) return;
    _timer = 0.0f;
    SetWantsUpdate(true);
    if (LevelRunning() && collision.gameObject && collision.gameObject->CompareTag(kHitTag)) HitBy(*collision.gameObject);
}

void ZombieBeingAttacked::OnCollisionExit(const engine::Collision& /*collision*/) {
    if (_contacts > 0) --_contacts;
}

void ZombieBeingAttacked::HitBy(engine::GameObject& other) {
    Zombie* zombie = _zombie.Get();
    IHitToZombie* hit = other.GetComponent<IHitToZombie>();
    if (!zombie || !hit) return;
    hit->OnHit(*zombie);
    // The hit may have ended the level or destroyed the character: look it up afresh.
    LevelReferences* references = LevelReferences::TryInstance();
    ::Player* player = references ? references->Player() : nullptr;
    if (PlayerController* controller = player ? player->PlayerController() : nullptr)
        controller->SetRotationSensitivitySlowSeq();
}

void ZombieBeingAttacked::Describe(engine::SchemaBuilder<ZombieBeingAttacked> schema) {
    schema.Field("_duration", &ZombieBeingAttacked::_duration).Check([](const ZombieBeingAttacked& b, engine::LoadContext& ctx, const std::string& p) {
        if (!(b._duration >= 0.0f)) ctx.Error(p + "/_duration", "must not be negative");
    });
}
