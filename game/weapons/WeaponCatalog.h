#pragma once
// The designer's per-weapon settings assets: recipes, prices, pictures and radius kinds.
// Each list holds one record per weapon type; lookups take the first match.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "game/weapons/Weapon.h"

struct WeaponCraftCombinationData {
    static void Describe(engine::SchemaBuilder<WeaponCraftCombinationData> schema);
    ::WeaponSolo WeaponSolo1;
    ::WeaponSolo WeaponSolo2;
    ::WeaponCraft WeaponCraft;
};

class WeaponCraftSettings {
public:
    static void Describe(engine::SchemaBuilder<WeaponCraftSettings> schema);
    std::vector<WeaponCraftCombinationData> WeaponCraftCombinationDatas;
    /// The recipe for (first, second), else for (second, first); null if none or an
    /// ingredient is missing.
    const WeaponCraftCombinationData* FindCraft(const WeaponSolo* first, const WeaponSolo* second) const;
};

struct WeaponSoloPrice {
    static void Describe(engine::SchemaBuilder<WeaponSoloPrice> schema);
    ::WeaponSolo WeaponSolo;
    int PurchasePrice = 0;
    int SellPrice = 0;
};

struct WeaponCraftPrice {
    static void Describe(engine::SchemaBuilder<WeaponCraftPrice> schema);
    ::WeaponCraft WeaponCraft;
    int PurchasePrice = 0;
    int SellPrice = 0;
};

class WeaponPriceSettings {
public:
    static void Describe(engine::SchemaBuilder<WeaponPriceSettings> schema);
    std::vector<WeaponSoloPrice> WeaponSoloPrices;
    std::vector<WeaponCraftPrice> WeaponCraftPrices;
    /// The money value of a weapon (what the sell screen pays), or -1 without a record.
    int PurchasePriceOf(const Weapon& weapon) const;
};

struct WeaponSoloSprite {
    static void Describe(engine::SchemaBuilder<WeaponSoloSprite> schema);
    ::WeaponSolo WeaponSolo;
    std::vector<std::string> Sprites;  // one picture per damage level
};

struct WeaponCraftSprite {
    static void Describe(engine::SchemaBuilder<WeaponCraftSprite> schema);
    ::WeaponCraft WeaponCraft;
    std::string Sprite;
};

class WeaponSpriteSettings {
public:
    static void Describe(engine::SchemaBuilder<WeaponSpriteSettings> schema);
    std::vector<WeaponSoloSprite> WeaponSoloSprites;
    std::vector<WeaponCraftSprite> WeaponCraftSprites;
    /// A base weapon's picture at a damage level, or a crafted weapon's one picture; empty if none.
    std::string SpriteOf(const Weapon& weapon, int damageLevel = 0) const;
};

struct PlayerWeaponSoloRadius {
    static void Describe(engine::SchemaBuilder<PlayerWeaponSoloRadius> schema);
    ::WeaponType WeaponType = ::WeaponType::Saw;
    ::PlayerRadiusType PlayerRadiusType = ::PlayerRadiusType::Normal;
};

struct PlayerWeaponCraftRadius {
    static void Describe(engine::SchemaBuilder<PlayerWeaponCraftRadius> schema);
    ::WeaponCraftType WeaponCraftType = ::WeaponCraftType::SawBow;
    ::PlayerRadiusType PlayerRadiusType = ::PlayerRadiusType::Normal;
};

class PlayerWeaponRadiusSettings {
public:
    static void Describe(engine::SchemaBuilder<PlayerWeaponRadiusSettings> schema);
    std::vector<::PlayerWeaponSoloRadius> PlayerWeaponSoloRadius;
    std::vector<::PlayerWeaponCraftRadius> PlayerWeaponCraftRadius;
    /// The radius kind while that weapon is equipped; Normal without a record.
    ::PlayerRadiusType RadiusOf(const Weapon& weapon) const;
};
