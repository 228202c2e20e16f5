#include "game/weapons/Weapon.h"

#include <typeinfo>

#include "engine/data/EnumNames.h"

std::string WeaponTypeName(WeaponType type) {
    const auto& names = engine::EnumNames<WeaponType>::names;
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
}

std::string WeaponCraftTypeName(WeaponCraftType type) {
    const auto& names = engine::EnumNames<WeaponCraftType>::names;
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
}

bool Weapon::IsSolo() const { return typeid(*this) == typeid(WeaponSolo); }
bool Weapon::IsCraft() const { return typeid(*this) == typeid(WeaponCraft); }

bool Weapon::SameWeaponAs(const Weapon& other) const {
    if (IsSolo() && other.IsSolo())
        return static_cast<const WeaponSolo&>(*this).WeaponTypeF() == static_cast<const WeaponSolo&>(other).WeaponTypeF();
    if (IsCraft() && other.IsCraft())
        return static_cast<const WeaponCraft&>(*this).WeaponCraftTypeF() ==
               static_cast<const WeaponCraft&>(other).WeaponCraftTypeF();
    return false;
}

void WeaponSolo::SetWeaponType(WeaponType newWeaponType) {
    _weaponType = newWeaponType;
    WeaponName = WeaponTypeName(newWeaponType);
}

void WeaponCraft::SetWeaponCraftType(WeaponCraftType newWeaponCraftType) {
    _weaponCraftType = newWeaponCraftType;
    WeaponName = WeaponCraftTypeName(newWeaponCraftType);
}
