#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/InventorySlotForCraft.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class WeaponCraft;
class WeaponCraftSettings;
class WeaponSolo;
class WeaponSoloToBeMergedUi;
class WeaponSpriteSettings;

namespace Zanthe::UiSystem {

/// The craft screen on the UI root: two merge slots stepped through the base weapons the
/// inventory holds, a preview of their crafted weapon, the merge, and the tabs between the
/// merge and inventory areas. It also carries the result panels' next and restart presses.
/// Its presses are offered by name on the UI root and on the craft panel's root, since the
/// panel's own template can name no object outside itself.
class UiWeaponCraftManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiWeaponCraftManager> schema);

    /// The merge slots: entry 0 holds the first ingredient, entry 1 the second.
    std::vector<engine::Ref<WeaponSoloToBeMergedUi>> WeaponSoloToBeMergedUis;

    /// The base weapons of the saved inventory, in slot order; crafted ones are never offered.
    void UpdateCurrentAvailableInventorySlots();
    /// Merge slot 0 to entry 0, merge slot 1 to entry 1.
    void SetAfterUpdate();
    /// Points one merge slot at an entry; a base weapon there is shown and the preview
    /// follows, any other index empties the slot and leaves the preview.
    void SetActiveWeaponToUi(WeaponSoloToBeMergedUi& weaponSoloToBeMergedUi, int index,
                             std::optional<int> oldIndex = std::nullopt);
    /// The crafted weapon of the pair (in either order), or null.
    std::shared_ptr<WeaponCraft> GetCraftedWeapon(const WeaponSolo* weaponSolo1, const WeaponSolo* weaponSolo2) const;
    /// Shows the crafted weapon in the preview, or the empty picture for null.
    void SetCraftWeaponToUi(std::shared_ptr<WeaponCraft> weaponCraft);
    /// Steps the merge slot on `weaponSoloToBeMergedUi` to the next or previous base weapon,
    /// passing over the other slot's.
    void UpButton(engine::GameObject* weaponSoloToBeMergedUi);
    void DownButton(engine::GameObject* weaponSoloToBeMergedUi);
    /// Trades the two shown base weapons for their crafted one, equips it and saves.
    void MergeButton();
    void MergePanelButton();
    void InventoryPanelButton();
    /// The screen gives way for a second, the character glows, the craft panel returns.
    void PlayerUpgradeParticle();
    /// Advances the saved record to the next level and opens it.
    void NextButton();
    /// Opens the level the saved record points at again; no counter changes.
    void RestartButton();

    const std::vector<InventorySlotForCraft>& CurrentAvailableInventorySlots() const { return _currentAvailableInventorySlots; }
    const std::shared_ptr<WeaponCraft>& ActiveWeaponCraft() const { return _activeWeaponCraft; }
    engine::Image* TargetImage() const { return _targetImage.Get(); }

    void Awake() override;
    void Start() override;

private:
    /// Everything the level leaves in the pools' care goes back before the scene changes.
    void ReturnBrainsToPool();
    void RegisterPresses(engine::GameObject& on);
    /// The pressed merge slot and the other one; false (logged) when the press names no slot.
    bool PressedSlots(engine::GameObject* pressed, WeaponSoloToBeMergedUi*& p, WeaponSoloToBeMergedUi*& q);
    WeaponSoloToBeMergedUi* MergeSlot(size_t index) const;

    engine::Ref<engine::RectTransform> _mergeAreaTransform;
    engine::Ref<engine::RectTransform> _inventoryAreaTransform;
    std::vector<InventorySlotForCraft> _currentAvailableInventorySlots;
    engine::Ref<engine::Image> _targetImage;
    engine::Asset<WeaponSpriteSettings> _weaponSpriteSettings;
    engine::Asset<WeaponCraftSettings> _weaponCraftSettings;
    std::shared_ptr<WeaponCraft> _activeWeaponCraft;
    std::string _nullSprite;
};

}  // namespace Zanthe::UiSystem
