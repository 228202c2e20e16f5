#pragma once
#include <memory>
#include <string>

#include "engine/data/Describe.h"
#include "game/weapons/WeaponTypes.h"

/// A weapon record. Its kind is its exact class (WeaponSolo or WeaponCraft) and it is
/// identified by kind and type value, never by the record object, except where the craft
/// screen matches the very objects it took from the inventory.
class Weapon {
public:
    static void Describe(engine::SchemaBuilder<Weapon> schema);
    virtual ~Weapon() = default;
    std::string WeaponName;

    bool IsSolo() const;
    bool IsCraft() const;
    /// Same kind and type value.
    bool SameWeaponAs(const Weapon& other) const;
    virtual std::shared_ptr<Weapon> Clone() const = 0;
};

class WeaponSolo : public Weapon {
public:
    static void Describe(engine::SchemaBuilder<WeaponSolo> schema);
    WeaponSolo() = default;
    explicit WeaponSolo(WeaponType type) { SetWeaponType(type); }
    void SetWeaponType(WeaponType newWeaponType);
    WeaponType WeaponTypeF() const { return _weaponType; }
    std::shared_ptr<Weapon> Clone() const override { return std::make_shared<WeaponSolo>(*this); }

private:
    WeaponType _weaponType = WeaponType::Saw;
};

class WeaponCraft : public Weapon {
public:
    static void Describe(engine::SchemaBuilder<WeaponCraft> schema);
    WeaponCraft() = default;
    explicit WeaponCraft(WeaponCraftType type) { SetWeaponCraftType(type); }
    void SetWeaponCraftType(WeaponCraftType newWeaponCraftType);
    WeaponCraftType WeaponCraftTypeF() const { return _weaponCraftType; }
    std::shared_ptr<Weapon> Clone() const override { return std::make_shared<WeaponCraft>(*this); }

private:
    WeaponCraftType _weaponCraftType = WeaponCraftType::SawBow;
};
