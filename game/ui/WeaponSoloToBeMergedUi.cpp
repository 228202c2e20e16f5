/*
 * Holds the weapon chosen for one merge slot and shows its picture on the Image of the same
 * object. SetActiveWeapon stores the weapon, picks a sprite through GetSprite and passes it on to
 * SetImageSprite. A null weapon or a missing picture ends in _nullSprite.
 */
#include "game/ui/WeaponSoloToBeMergedUi.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/DataFault.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponCatalog.h"

void WeaponSoloToBeMergedUi::Awake() { _image = GetComponent<engine::Image>(); }

engine::Image* WeaponSoloToBeMergedUi::Picture() {
    // The craft panel starts hidden, so the screen may fill a slot before it ever woke.
    if (!_image) _image = GetComponent<engine::Image>();
    // Null is still returned after the log, and SetImageSprite then leaves the picture alone.
    if (!_image) DataFault::LogOnce(gameObject(), "WeaponSoloToBeMergedUi: no Image on the merge slot to show its weapon in");
    return _image.Get();
}

void WeaponSoloToBeMergedUi::SetActiveWeapon(std::shared_ptr<WeaponSolo> targetWeaponSolo) {
    ActiveWeaponSolo = std::move(targetWeaponSolo);
    // Reads the member because the parameter was moved from above. GetSprite takes a reference, so
    // null has to be sorted out first.
    SetImageSprite(ActiveWeaponSolo ? GetSprite(*ActiveWeaponSolo) : _nullSprite);
}

void WeaponSoloToBeMergedUi::SetImageSprite(const std::string& sprite) {
    if (engine::Image* image = Picture()) image->SetSprite(sprite);
}

std::string WeaponSoloToBeMergedUi::GetSprite(const WeaponSolo& weaponSolo) const {
    // Missing settings count as an empty sprite, so both cases share the log and the fallback
    // below.
    std::string sprite = _weaponSpriteSettings ? _weaponSpriteSettings->SpriteOf(weaponSolo, 0) : std::string();
    if (sprite.empty())
        DataFault::LogOnce(gameObject(), "WeaponSoloToBeMergedUi: no picture for " + weaponSolo.WeaponName +
                                             " in _weaponSpriteSettings; the slot shows the empty picture");
    return sprite.empty() ? _nullSprite : sprite;
}

void WeaponSoloToBeMergedUi::Describe(engine::SchemaBuilder<WeaponSoloToBeMergedUi> schema) {
    using engine::LoadContext;
    using S = WeaponSoloToBeMergedUi;
    schema.Field("InventoryIndex", &S::InventoryIndex)
        .Field("_nullSprite", &S::_nullSprite)
        .Field("_weaponSpriteSettings", &S::_weaponSpriteSettings)
        .Check([](const S& slot, LoadContext& ctx, const std::string& p) {
            if (!slot._weaponSpriteSettings)
                ctx.Error(p + "/_weaponSpriteSettings", "is required: the slot shows its weapon's picture from it");
        });
}
