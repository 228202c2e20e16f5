/*
 * Gives weapon records their names, their identity and their loading from data. A record's exact
 * class decides its kind, and the comparison and the name both follow from the type value stored
 * in that class. Setting a type in code or from data goes through the same setter, which keeps the
 * name in step.
 */
#include "game/weapons/Weapon.h"

#include <typeinfo>

#include "engine/data/EnumNames.h"
#include "engine/data/Schema.h"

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

// Compares the exact class, unlike dynamic_cast: a class derived from WeaponSolo would be neither
// solo nor craft, and SameWeaponAs would then be false even against itself.
bool Weapon::IsSolo() const { return typeid(*this) == typeid(WeaponSolo); }
bool Weapon::IsCraft() const { return typeid(*this) == typeid(WeaponCraft); }

// The kinds are compared before the values, because both enums count in their own range: a solo
// and a craft weapon with equal numbers still differ. The kind test also makes the static_casts
// valid.
bool Weapon::SameWeaponAs(const Weapon& other) const {
    if (IsSolo() && other.IsSolo())
        return static_cast<const WeaponSolo&>(*this).WeaponTypeF() == static_cast<const WeaponSolo&>(other).WeaponTypeF();
    if (IsCraft() && other.IsCraft())
        return static_cast<const WeaponCraft&>(*this).WeaponCraftTypeF() ==
               static_cast<const WeaponCraft&>(other).WeaponCraftTypeF();
    return false;
}

// Overwrites any custom WeaponName, so a special name has to be set after the type.
void WeaponSolo::SetWeaponType(WeaponType newWeaponType) {
    _weaponType = newWeaponType;
    WeaponName = WeaponTypeName(newWeaponType);
}

void WeaponCraft::SetWeaponCraftType(WeaponCraftType newWeaponCraftType) {
    _weaponCraftType = newWeaponCraftType;
    WeaponName = WeaponCraftTypeName(newWeaponCraftType);
}

void Weapon::Describe(engine::SchemaBuilder<Weapon> schema) {
    schema.Field("WeaponName", &Weapon::WeaponName);
}

// The type comes first: setting it names the weapon, and a name written in data wins.
void WeaponSolo::Describe(engine::SchemaBuilder<WeaponSolo> schema) {
    using engine::LoadContext;
    schema.Custom("_weaponType", [](WeaponSolo& w, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        WeaponType type{};
        // A failed read returns before the setter, leaving the record's type and name as they
        // were.
        if (!engine::FieldIO<WeaponType>::Read(j, type, ctx, p)) return false;
        w.SetWeaponType(type);
        return true;
    });
    Weapon::Describe(schema.As<Weapon>());
}

void WeaponCraft::Describe(engine::SchemaBuilder<WeaponCraft> schema) {
    using engine::LoadContext;
    schema.Custom("_weaponCraftType", [](WeaponCraft& w, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        WeaponCraftType type{};
        if (!engine::FieldIO<WeaponCraftType>::Read(j, type, ctx, p)) return false;
        w.SetWeaponCraftType(type);
        return true;
    });
    Weapon::Describe(schema.As<Weapon>());
}
