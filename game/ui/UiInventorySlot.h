#pragma once
#include <memory>
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}
class Weapon;

/// One row of the inventory screen: a weapon's picture and the button that equips it.
class UiInventorySlot : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiInventorySlot> schema);

    /// Equips the row's weapon and plays the celebration; nothing for a row without one.
    /// Bound by data to the row's button as "EquipButton".
    void EquipButton();
    /// The screen gives way for a second, the character glows, the craft panel returns.
    void PlayerUpgradeParticle();
    void SetImageSprite(const std::string& sprite);
    void SetActiveWeapon(std::shared_ptr<Weapon> newWeapon) { _activeWeapon = std::move(newWeapon); }
    const std::shared_ptr<Weapon>& ActiveWeapon() const { return _activeWeapon; }
    engine::Image* Image() const { return _image.Get(); }

    void Awake() override;

private:
    friend class UiInventory;  // the list manager fills the row's weapon as it builds it

    engine::Ref<engine::Image> _image;
    /// The very weapon object of the inventory slot the row was made from.
    std::shared_ptr<Weapon> _activeWeapon;
    unsigned _namedFields = 0;  // which required fields the data named, for the check
};
