#include "game/weapons/PlayerAttackSystem.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"
#include "game/zombies/Zombie.h"

void PlayerAttackSystem::Awake() { _player = GetComponent<::Player>(); }
void PlayerAttackSystem::Start() {}
void PlayerAttackSystem::Update() {}
void PlayerAttackSystem::SetActiveWeapon(std::shared_ptr<Weapon> newWeapon) { _activeWeapon = std::move(newWeapon); }
void PlayerAttackSystem::OpenCorrectDamageLevelObject() {}
void PlayerAttackSystem::PreventAttack() { _preventAttack = true; }
void PlayerAttackSystem::AllowAttack() { _preventAttack = false; }
void PlayerAttackSystem::SetActivenessOfExtraObjects(bool /*value*/) {}
void PlayerAttackSystem::SetCurrentPlayerAttackWeapon(PlayerAttackWeapon* /*playerAttackWeapon*/) {}

void PlayerAttackSystem::Describe(engine::SchemaBuilder<PlayerAttackSystem> schema) {
    schema.Field("_playerAttackWeaponParent", &PlayerAttackSystem::_playerAttackWeaponParent)
        .Field("_wheelChair", &PlayerAttackSystem::_wheelChair)
        .Field("_sawWheelChair", &PlayerAttackSystem::_sawWheelChair)
        .Field("_bowWheelChair", &PlayerAttackSystem::_bowWheelChair)
        .Field("_minigunWheelChair", &PlayerAttackSystem::_minigunWheelChair)
        .Field("_shovelWheelChair", &PlayerAttackSystem::_shovelWheelChair)
        .Field("_wheelchairOil", &PlayerAttackSystem::_wheelchairOil)
        .Field("_wheelchairBattery", &PlayerAttackSystem::_wheelchairBattery);
}
