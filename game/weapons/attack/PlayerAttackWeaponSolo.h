#pragma once
#include "game/weapons/Weapon.h"
#include "game/weapons/attack/PlayerAttackWeapon.h"

/// An attack weapon bound to a base weapon; the attack system lists it among the solo ones.
class PlayerAttackWeaponSolo : public PlayerAttackWeapon {
public:
    ::WeaponSolo WeaponSolo;

    void Awake() override;

    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSolo> schema);
};
