/*
 * Registers the weapon records and settings assets by name. Each group puts the records before the
 * asset that holds them, and WeaponSolo and WeaponCraft come first because later records have them
 * as fields.
 */
#include "engine/data/Schema.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponComponents.h"
#include "game/weapons/WeaponUpgradeSettings.h"

using namespace engine;

void RegisterWeaponData() {
    RegisterRecord<WeaponSolo>("WeaponSolo");
    RegisterRecord<WeaponCraft>("WeaponCraft");

    RegisterRecord<AttackSpeedLevels>("AttackSpeedLevels");
    RegisterRecord<AttackDamageLevels>("AttackDamageLevels");
    // WeaponUpgradeTrack has no line of its own: the solo and craft upgrade records both derive
    // from it and describe its fields as part of their own.
    RegisterRecord<WeaponSoloUpgradeData>("WeaponSoloUpgradeData");
    RegisterRecord<WeaponCraftUpgradeData>("WeaponCraftUpgradeData");
    RegisterAsset<WeaponUpgradeSettings>("WeaponUpgradeSettings");

    RegisterRecord<WeaponCraftCombinationData>("WeaponCraftCombinationData");
    RegisterAsset<WeaponCraftSettings>("WeaponCraftSettings");

    RegisterRecord<WeaponSoloPrice>("WeaponSoloPrice");
    RegisterRecord<WeaponCraftPrice>("WeaponCraftPrice");
    RegisterAsset<WeaponPriceSettings>("WeaponPriceSettings");

    RegisterRecord<WeaponSoloSprite>("WeaponSoloSprite");
    RegisterRecord<WeaponCraftSprite>("WeaponCraftSprite");
    RegisterAsset<WeaponSpriteSettings>("WeaponSpriteSettings");

    RegisterRecord<PlayerWeaponSoloRadius>("PlayerWeaponSoloRadius");
    RegisterRecord<PlayerWeaponCraftRadius>("PlayerWeaponCraftRadius");
    RegisterAsset<PlayerWeaponRadiusSettings>("PlayerWeaponRadiusSettings");
}
