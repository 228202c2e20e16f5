#pragma once
#include <memory>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/weapons/Weapon.h"

/// A weapon lying in the level: touched by the character it goes into the inventory (if
/// there is room or it is owned already), is equipped over a base weapon, and is gone.
class CollectableWeapon : public engine::Component {
public:
    /// `_weaponSolo` or `_weaponCraft`, as the designer chose.
    std::shared_ptr<::Weapon> Weapon;

    void Awake() override;
    /// After the physics step. May destroy this pickup.
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::SchemaBuilder<CollectableWeapon> schema);

private:
    bool _isSolo = true;
    WeaponSolo _weaponSolo;
    WeaponCraft _weaponCraft;
};
