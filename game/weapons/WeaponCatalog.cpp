#include "game/weapons/WeaponCatalog.h"

const WeaponCraftCombinationData* WeaponCraftSettings::FindCraft(const WeaponSolo* first, const WeaponSolo* second) const {
    if (!first || !second) return nullptr;
    for (const auto& recipe : WeaponCraftCombinationDatas)
        if (recipe.WeaponSolo1.WeaponTypeF() == first->WeaponTypeF() && recipe.WeaponSolo2.WeaponTypeF() == second->WeaponTypeF())
            return &recipe;
    for (const auto& recipe : WeaponCraftCombinationDatas)
        if (recipe.WeaponSolo1.WeaponTypeF() == second->WeaponTypeF() && recipe.WeaponSolo2.WeaponTypeF() == first->WeaponTypeF())
            return &recipe;
    return nullptr;
}

int WeaponPriceSettings::PurchasePriceOf(const Weapon& weapon) const {
    if (weapon.IsSolo()) {
        for (const auto& p : WeaponSoloPrices)
            if (p.WeaponSolo.SameWeaponAs(weapon)) return p.PurchasePrice;
    } else if (weapon.IsCraft()) {
        for (const auto& p : WeaponCraftPrices)
            if (p.WeaponCraft.SameWeaponAs(weapon)) return p.PurchasePrice;
    }
    return -1;
}

std::string WeaponSpriteSettings::SpriteOf(const Weapon& weapon, int damageLevel) const {
    if (weapon.IsSolo()) {
        for (const auto& s : WeaponSoloSprites)
            if (s.WeaponSolo.SameWeaponAs(weapon)) {
                if (s.Sprites.empty()) return {};
                int i = damageLevel < 0 ? 0 : damageLevel;
                return i < static_cast<int>(s.Sprites.size()) ? s.Sprites[i] : s.Sprites.back();
            }
    } else if (weapon.IsCraft()) {
        for (const auto& s : WeaponCraftSprites)
            if (s.WeaponCraft.SameWeaponAs(weapon)) return s.Sprite;
    }
    return {};
}

PlayerRadiusType PlayerWeaponRadiusSettings::RadiusOf(const Weapon& weapon) const {
    if (weapon.IsSolo()) {
        auto type = static_cast<const WeaponSolo&>(weapon).WeaponTypeF();
        for (const auto& r : PlayerWeaponSoloRadius)
            if (r.WeaponType == type) return r.PlayerRadiusType;
    } else if (weapon.IsCraft()) {
        auto type = static_cast<const WeaponCraft&>(weapon).WeaponCraftTypeF();
        for (const auto& r : PlayerWeaponCraftRadius)
            if (r.WeaponCraftType == type) return r.PlayerRadiusType;
    }
    return PlayerRadiusType::Normal;
}
