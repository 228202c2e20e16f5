#pragma once
#include "game/weapons/Weapon.h"
#include "game/weapons/attack/PlayerAttackWeapon.h"

/// An attack weapon bound to a crafted weapon; the attack system lists it among the crafted ones.
class PlayerAttackWeaponCraft : public PlayerAttackWeapon {
public:
    ::WeaponCraft WeaponCraft;

    void Awake() override;

    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponCraft> schema);
};
