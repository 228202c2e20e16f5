/*
 * Holds a zombie's health and runs its death once. Damage arrives as a new health value through
 * SetHealth, which shows the loss and, at 0, takes the zombie out of the level's and the player's
 * lists, stops it and turns its collider off. Two chained delays follow: the first drops brains
 * from the pool, the second plays the death animation and runs the caller's sequence. Missing
 * level objects or pools are skipped or logged, so the death still completes.
 */
#include "game/zombies/ZombieHealth.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/feedback/DamageNumbers.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerRange.h"
#include "game/ui/UiManagerSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieMovement.h"

void ZombieHealth::Awake() {
    _zombie = GetComponent<::Zombie>();
    _rigidbody = GetComponent<engine::Rigidbody>();
    // Health is copied here, so `_initHealth` has to be loaded before Awake runs.
    Health = _initHealth;
}

// Takes the resulting health, not the damage. From 30, a call with -20 stores 0, shows 50 and
// starts the death.
void ZombieHealth::SetHealth(int newHealth, std::function<void()> deathSequence) {
    const int before = Health;
    Health = std::clamp(newHealth, 0, kMaxHealth);
    // The hit's whole damage shows, an overkill included: callers pass health minus damage.
    if (before > 0 && !_dead && newHealth < before) {
        // The body's position is preferred, with the transform as the fallback for a zombie
        // without a rigidbody.
        const glm::vec3 at = _rigidbody ? _rigidbody->position() : transform().position();
        // Widened before the subtraction, because a very negative `newHealth` could overflow an
        // int; the cap then makes the cast back fit.
        DamageNumbers::Show(at, static_cast<int>(std::min<long long>(static_cast<long long>(before) - newHealth, kMaxHealth)));
    }
    // One death per zombie, even if two hits of the same step both reach 0.
    if (Health != 0 || _dead) return;
    // Set before anything else in the death, so a nested call cannot start a second one.
    _dead = true;
    GameSound::Play(SoundEvent::ZombieDeath);

    ::Zombie* zombie = _zombie.Get();
    LevelReferences* level = LevelReferences::TryInstance();
    ZombieContorller* controller = level ? level->ZombieContorller() : nullptr;
    // Must happen before the count near the end of this method, which is meant to leave this
    // zombie out.
    if (controller)
        std::erase_if(controller->Zombies(), [zombie](const engine::Ref<::Zombie>& z) { return z.Get() == zombie; });
    else
        DataFault::LogOnce(gameObject(), "ZombieHealth: the level has no ZombieContorller to leave");
    // The player's range keeps its own list, so the zombie has to leave that one too.
    if (::Player* player = level ? level->Player() : nullptr)
        if (PlayerRange* range = player->PlayerRange())
            std::erase_if(range->_zombiesInRange, [zombie](const engine::Ref<::Zombie>& z) { return z.Get() == zombie; });
    if (ZombieMovement* movement = GetComponent<ZombieMovement>()) movement->SetPreventMovement(true);
    // With the collider off, the body no longer makes contacts through it during the delays.
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);

    // Brains drop after one `kBrainDropSeconds`, the animation and the caller's sequence after
    // two. The sequence is moved into the outer callback, then copied into the inner one.
    engine::Tweens::DelayedCall(kBrainDropSeconds, [this, deathSequence = std::move(deathSequence)] {
        DropBrains();
        engine::Tweens::DelayedCall(kBrainDropSeconds, [this, deathSequence] {
            if (::Zombie* z = _zombie.Get())
                if (::ZombieAnimation* animation = z->ZombieAnimation()) animation->SetAnimatorAnimation("Death");
            if (deathSequence) deathSequence();
        }, engine::Ref<engine::Object>(this));
    }, engine::Ref<engine::Object>(this));

    // The division drops the remainder: a horde of 45 gives 4, so the button is requested once 3
    // or fewer are left, and again at each later death while the level runs.
    if (controller && static_cast<int>(controller->Zombies().size()) < controller->StartCount() / 10 &&
        LevelManager::CurrentLevelState == LevelState::LevelStarted)
        if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance()) ui->ShowFinishButton();
}

// Runs after the first delay, so the position is read afresh and not taken from the moment of
// death.
void ZombieHealth::DropBrains() {
    PoolManager* pools = PoolManager::Instance();
    if (!pools) {
        DataFault::LogOnce(gameObject(), "ZombieHealth: no PoolManager in play; the zombie drops no brains");
        return;
    }
    const glm::vec3 at = _rigidbody ? _rigidbody->position() : transform().position();
    for (int i = 0; i < kBrainsPerDeath; ++i) {
        engine::GameObject* go = pools->Spawn(Pools::Types::Brain, nullptr);
        if (!go) {
            DataFault::LogOnce(gameObject(), "ZombieHealth: the PoolManager has no Brain pool; the zombie drops no brains");
            // A missing pool would fail for the remaining brains as well, so the loop ends here.
            return;
        }
        Brain* brain = go->GetComponent<Brain>();
        engine::Rigidbody* body = brain ? brain->Rigidbody() : nullptr;
        if (!body) {
            DataFault::LogOnce(*go, "ZombieHealth: a pooled brain needs a Brain and a Rigidbody; it is given back");
            pools->Despawn(Pools::Types::Brain, go);
            // One badly built brain costs only its own turn; the others are still spawned.
            continue;
        }
        const float rx = engine::Random::Range(-1.0f, 1.0f);
        const float rz = engine::Random::Range(-1.0f, 1.0f);
        // Offsets of up to 1 unit on x and z keep the brains from starting at the same point; the
        // height is unchanged.
        body->SetPosition(at + glm::vec3(rx, 0.0f, rz));
        brain->DisablePickingWithTimer();
        const float fx = engine::Random::Range(-1.0f, 1.0f);
        const float fz = engine::Random::Range(-1.0f, 1.0f);
        // The sideways push is random, while the upward part is the same for each brain.
        body->AddForce(glm::vec3(fx, kBrainThrowUp, fz), engine::ForceMode::Impulse);
    }
}

void ZombieHealth::Describe(engine::SchemaBuilder<ZombieHealth> schema) {
    schema.Field("_initHealth", &ZombieHealth::_initHealth).Check([](const ZombieHealth& h, engine::LoadContext& ctx, const std::string& p) {
        // A zombie born at 0 could never be hit (hits skip the dead) nor die.
        if (h._initHealth <= 0) ctx.Error(p + "/_initHealth", "must be above 0");
    });
}
