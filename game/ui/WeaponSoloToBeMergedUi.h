#pragma once
#include <memory>
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}
class WeaponSolo;
class WeaponSpriteSettings;

/// One of the craft screen's two merge slots: the base weapon the player stepped to with
/// its arrows, shown by its plain picture.
class WeaponSoloToBeMergedUi : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<WeaponSoloToBeMergedUi> schema);

    /// Where in the craft screen's list of base weapons this slot points; outside the list
    /// the slot is empty.
    int InventoryIndex = 0;
    /// The very weapon object of the inventory slot it was taken from, or null.
    std::shared_ptr<WeaponSolo> ActiveWeaponSolo;

    /// Shows `targetWeaponSolo`, or the empty picture for null.
    void SetActiveWeapon(std::shared_ptr<WeaponSolo> targetWeaponSolo);
    void SetImageSprite(const std::string& sprite);
    /// The weapon's plain picture (entry 0), whatever its damage level.
    std::string GetSprite(const WeaponSolo& weaponSolo) const;

    void Awake() override;

private:
    /// The picture on this object; looked up again if asked before the slot first woke.
    engine::Image* Picture();

    engine::Ref<engine::Image> _image;
    std::string _nullSprite;
    engine::Asset<WeaponSpriteSettings> _weaponSpriteSettings;
};
