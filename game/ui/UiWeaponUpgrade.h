#pragma once
#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/weapons/WeaponTypes.h"

class Inventory;
class UiWeaponUpgradeSlot;
class WeaponSpriteSettings;

/// The weapon upgrade screen's list manager on the UI root: one row per base weapon the
/// inventory holds, in the order of the upgrade tracks. Callers always rebuild and then
/// refresh; between refreshes the rows keep what they showed.
class UiWeaponUpgrade : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiWeaponUpgrade> schema);

    /// Destroys every row (at the frame's end) and builds one per held base weapon type.
    void CreateUiWeaponSlots();
    /// Texts, buttons and pictures of every row from the saved record now; a row whose
    /// weapon has left the inventory shows its stored positions and "-" until the next rebuild.
    void UpdateUiWeaponSlots();

    const std::vector<engine::Ref<UiWeaponUpgradeSlot>>& UiWeaponUpgradeSlots() const { return _uiWeaponUpgradeSlots; }

    /// Held: the first inventory slot holding exactly this base weapon is full.
    static bool IsHeld(const Inventory& inventory, WeaponType type);

    void Start() override;

private:
    /// The row's picture at damage level `damageLevel`; the last one the list has when it
    /// is too short (said once).
    std::string PictureOf(WeaponType type, int damageLevel);

    engine::Ref<engine::Transform> _parent;
    engine::Asset<WeaponSpriteSettings> _weaponSpriteSettings;
    engine::TemplateRef _uiWeaponSlotTemplate;
    std::vector<engine::Ref<UiWeaponUpgradeSlot>> _uiWeaponUpgradeSlots;
    bool _parentNamed = false;  // the data named a container, so the data check can tell
};
