#include "game/player/PlayerRange.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/zombies/Zombie.h"

void PlayerRange::Awake() { _player = GetComponentInParent<::Player>(); }
void PlayerRange::Update() {}
void PlayerRange::OnTriggerEnter(engine::Collider& /*other*/) {}
void PlayerRange::OnTriggerExit(engine::Collider& /*other*/) {}
void PlayerRange::SetScale(const Weapon* /*weapon*/) {}

void PlayerRange::Describe(engine::SchemaBuilder<PlayerRange> schema) {
    schema.Field("_playerWeaponRadiusSettings", &PlayerRange::_playerWeaponRadiusSettings);
}
