/*
 * Gives base weapons a WeaponSolo field filled from data, and on Awake puts a clone of it in
 * Weapon.
 */
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSolo::Awake() {
    PlayerAttackWeapon::Awake();
    Weapon = WeaponSolo.Clone();
}

void PlayerAttackWeaponSolo::Describe(engine::SchemaBuilder<PlayerAttackWeaponSolo> schema) {
    PlayerAttackWeapon::Describe(schema.As<PlayerAttackWeapon>());
    schema.Field("WeaponSolo", &PlayerAttackWeaponSolo::WeaponSolo);
}
