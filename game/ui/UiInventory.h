#pragma once
#include <string>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class WeaponSpriteSettings;

/// The inventory area of the craft screen: one row per weapon the player owns, each
/// showing the weapon (a base weapon at its damage level) and equipping it when pressed.
class UiInventory : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiInventory> schema);

    /// Throws every row away and builds one per full slot of the saved inventory, in
    /// slot order. The screen has no rows until the first call.
    void UpdateUiInventorySlot();

    engine::Transform* InventorySlotParent() const { return _inventorySlotParent.Get(); }

private:
    engine::Ref<engine::Transform> _inventorySlotParent;
    engine::TemplateRef _uiInventorySlotTemplate;
    engine::Asset<WeaponSpriteSettings> _weaponSpriteSettings;
    std::string _nullSprite;  // kept for the layout; a weapon without a picture shows it
    bool _parentNamed = false;  // for the data check: a reference is wired only after it runs
};
