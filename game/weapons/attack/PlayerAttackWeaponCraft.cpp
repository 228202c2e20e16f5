/*
 * Extends the base Awake, which finds the player, by setting Weapon to a clone of the crafted
 * record read from data.
 */
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponCraft::Awake() {
    PlayerAttackWeapon::Awake();
    Weapon = WeaponCraft.Clone();
}

void PlayerAttackWeaponCraft::Describe(engine::SchemaBuilder<PlayerAttackWeaponCraft> schema) {
    PlayerAttackWeapon::Describe(schema.As<PlayerAttackWeapon>());
    schema.Field("WeaponCraft", &PlayerAttackWeaponCraft::WeaponCraft);
}
