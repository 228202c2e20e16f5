/*
 * Builds the rows of the inventory area from the saved inventory. UpdateUiInventorySlot discards
 * the old rows, then for each full slot creates a row from the template, finds the weapon's
 * picture and hands both picture and weapon to the row's UiInventorySlot. Describe reads the
 * layout fields and checks at load time what the rebuild relies on. The rows do not follow the
 * save by themselves: a changed inventory needs another call.
 */
#include "game/ui/UiInventory.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiInventorySlot.h"
#include "game/ui/UiRowTemplate.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponUpgradeSettings.h"

void UiInventory::UpdateUiInventorySlot() {
    engine::Transform* parent = _inventorySlotParent.Get();
    if (!parent || !_uiInventorySlotTemplate) {
        DataFault::LogOnce(gameObject(), "UiInventory: _inventorySlotParent or _uiInventorySlotTemplate is missing; no rows");
        return;
    }
    // Destruction waits for the frame's end, so a second rebuild in the same frame still
    // sees the first one's rows here and throws them away too.
    for (engine::Transform* child : parent->children()) engine::Destroy(&child->gameObject());

    SaveState& save = SaveManager::Instance()->SaveState;
    for (const auto& slot : save.Inventory->InventorySlots) {
        // Empty slots get no row, so the position of a row is not the index of its slot in the
        // save.
        if (!slot || !slot->IsSlotFull || !slot->Weapon) continue;
        engine::GameObject* row = engine::Instantiate(*_uiInventorySlotTemplate, parent);
        if (!row) continue;
        row->transform().SetLocalScale(glm::vec3(1.0f));
        UiInventorySlot* ui = row->GetComponent<UiInventorySlot>();
        if (!ui) {
            DataFault::LogOnce(gameObject(), "UiInventory: the row template carries no UiInventorySlot");
            continue;
        }
        const Weapon& weapon = *slot->Weapon;
        // Levels count from 0, so 0 is what the log message below calls level 1. A craft weapon
        // keeps 0, as it has no track looked up here.
        int damageLevel = 0;
        if (weapon.IsSolo()) {
            // The track belongs to the saved upgrade settings; without those settings the weapon
            // is handled as one without a track.
            WeaponUpgradeTrack* track = save.WeaponUpgradeSettings ? save.WeaponUpgradeSettings->FindTrack(weapon) : nullptr;
            if (track) damageLevel = track->CurrentAttackDamageLevel;
            else DataFault::LogOnce(gameObject(), "UiInventory: no upgrade track for " + weapon.WeaponName + "; its row shows level 1");
        } else if (!weapon.IsCraft()) {
            continue;  // neither kind: no picture or behaviour is defined for it
        }
        // Missing settings and an unknown weapon both end in an empty name, so one test below
        // covers the two and puts _nullSprite in its place.
        std::string sprite = _weaponSpriteSettings ? _weaponSpriteSettings->SpriteOf(weapon, damageLevel) : std::string();
        if (sprite.empty()) {
            DataFault::LogOnce(gameObject(), "UiInventory: no picture for " + weapon.WeaponName + " in _weaponSpriteSettings");
            sprite = _nullSprite;
        }
        ui->SetImageSprite(sprite);
        ui->_activeWeapon = slot->Weapon;
    }
}

void UiInventory::Describe(engine::SchemaBuilder<UiInventory> schema) {
    using engine::LoadContext;
    using U = UiInventory;
    // The parent has its own reader because the reference is not yet wired when the check runs.
    // The reader notes whether the data gave a value other than null, and the check tests that
    // note in place of the reference.
    schema
        .Custom("_inventorySlotParent",
                [](U& u, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    u._parentNamed = !j.is_null();
                    return engine::FieldIO<engine::Ref<engine::Transform>>::Read(j, u._inventorySlotParent, ctx, p);
                })
        .Field("_uiInventorySlotTemplate", &U::_uiInventorySlotTemplate)
        .Field("_weaponSpriteSettings", &U::_weaponSpriteSettings)
        .Field("_nullSprite", &U::_nullSprite)
        .Check([](const U& u, LoadContext& ctx, const std::string& p) {
            if (!u._parentNamed) ctx.Error(p + "/_inventorySlotParent", "is required: the rows are built under it");
            if (!u._weaponSpriteSettings) ctx.Error(p + "/_weaponSpriteSettings", "is required: the rows take their pictures from it");
            if (!u._uiInventorySlotTemplate) {
                ctx.Error(p + "/_uiInventorySlotTemplate", "is required: the screen builds its rows from it");
                // Stops here because the remaining checks dereference the template.
                return;
            }
            // Looks into the template itself, so a row that could not show or equip a weapon is
            // reported at load and not at the first rebuild.
            UiRowTemplate row(*u._uiInventorySlotTemplate);
            if (!row.Has<UiInventorySlot>())
                ctx.Error(p + "/_uiInventorySlotTemplate", row.Name() + " carries no UiInventorySlot on its root");
            if (!row.FirstActiveButton())
                ctx.Error(p + "/_uiInventorySlotTemplate", row.Name() + " has no switched-on Button: nothing equips the weapon");
        });
}
