#include "game/weapons/WeaponUpgradeSettings.h"

::WeaponSoloUpgradeData* WeaponUpgradeSettings::FindSolo(WeaponType type) {
    for (auto& data : WeaponSoloUpgradeData)
        if (data.WeaponSolo.WeaponTypeF() == type) return &data;
    return nullptr;
}

::WeaponCraftUpgradeData* WeaponUpgradeSettings::FindCraft(WeaponCraftType type) {
    for (auto& data : WeaponCraftUpgradeDatas)
        if (data.weaponCraft.WeaponCraftTypeF() == type) return &data;
    return nullptr;
}

WeaponUpgradeTrack* WeaponUpgradeSettings::FindTrack(const Weapon& weapon) {
    if (weapon.IsSolo()) return FindSolo(static_cast<const WeaponSolo&>(weapon).WeaponTypeF());
    if (weapon.IsCraft()) return FindCraft(static_cast<const WeaponCraft&>(weapon).WeaponCraftTypeF());
    return nullptr;
}
