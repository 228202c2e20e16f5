/*
 * Passes the schema, viewed as the parent type, to PlayerAttackWeaponCraft, which registers the
 * fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawWheelchair.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawWheelchair::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawWheelchair> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
