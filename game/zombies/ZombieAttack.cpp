#include "game/zombies/ZombieAttack.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/core/LevelManager.h"
#include "game/framework/VibrationSystemManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAnimation.h"

void ZombieAttack::Awake() { _zombie = GetComponent<::Zombie>(); }

void ZombieAttack::OnCollisionEnter(const engine::Collision& collision) {
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted) return;
    if (!collision.gameObject || !collision.gameObject->CompareTag(kPlayerTag)) return;
    // The character's root carries the Player; a tagged child collider bites it too.
    engine::GameObject* body = collision.rigidbodyObject ? collision.rigidbodyObject : collision.gameObject;
    ::Player* player = body->GetComponentInParent<::Player>();
    if (!player || !_canDamage) return;

    if (::Zombie* zombie = _zombie.Get())
        if (::ZombieAnimation* animation = zombie->ZombieAnimation()) animation->SetAnimatorAnimation("Attack");
    if (PlayerHealth* health = player->PlayerHealth()) health->SetPlayerHealth(health->Health() - _damageAmount);

    _canDamage = false;
    engine::Tweens::DelayedCall(kBiteCooldownSeconds, [this] { _canDamage = true; }, engine::Ref<engine::Object>(this));

    Zanthe::VibrationSystem::VibrationSystemManager::Vibrate(Zanthe::VibrationSystem::HapticPattern::MediumImpact);
    GameSound::Play(SoundEvent::ZombieBite);
    // The screens live in the start scene; a level played on its own has none to flash.
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance()) ui->DamageIndicatorSeq();
}

void ZombieAttack::Describe(engine::SchemaBuilder<ZombieAttack> schema) {
    schema.Field("_damageAmount", &ZombieAttack::_damageAmount).Check([](const ZombieAttack& a, engine::LoadContext& ctx, const std::string& p) {
        // A negative bite would heal the character on every contact.
        if (a._damageAmount < 0) ctx.Error(p + "/_damageAmount", "must not be negative");
    });
}
