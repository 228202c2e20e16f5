/*
 * Builds the rows of the weapon upgrade screen from the saved record and keeps them in step with
 * it. CreateUiWeaponSlots walks the upgrade tracks and makes a row from the template for each one
 * whose weapon is held; UpdateUiWeaponSlots then writes levels, prices, pictures and button
 * states. The order matters, because a fresh row has neither its button states nor a "Max" until
 * the refresh runs. Levels, money and inventory are read from the SaveManager's state on each
 * call, so this class keeps no progress of its own.
 */
#include "game/ui/UiWeaponUpgrade.h"

#include <string>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiUpgradeMoney.h"
#include "game/ui/UiWeaponUpgradeSlot.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponUpgradeSettings.h"

namespace {

// Hands out the saved record only when both its upgrade settings and its inventory exist, so
// callers dereference those two without testing them again.
SaveState* Record() {
    SaveManager* save = SaveManager::TryInstance();
    return save && save->SaveState.WeaponUpgradeSettings && save->SaveState.Inventory ? &save->SaveState : nullptr;
}

/// One track's half of a row: the button and price text of its next level, from the
/// positions and prices stored now.
template <class Levels>
void ShowNextLevel(const std::vector<Levels>& list, int level, int money, engine::Button* button, UiWeaponUpgradeSlot& row,
                   void (UiWeaponUpgradeSlot::*setPrice)(const std::string&)) {
    // The size is cast to int before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number. With three entries, levels 0 and 1 have a next one, while level 2 is the
    // last and shows "Max"; a negative level shows "Max" too.
    const bool more = level >= 0 && level < static_cast<int>(list.size()) - 1;
    if (!more) {
        if (button) button->SetInteractable(false);
        (row.*setPrice)("Max");
        return;
    }
    // The price sits on the entry being bought, not on the current one: at level 0 the row shows
    // the price of entry 1. UiWeaponUpgradeSlot::Buy charges from the same entry, so the two must
    // change together.
    const int price = list[static_cast<size_t>(level + 1)].Price;
    if (button) button->SetInteractable(UiUpgradeMoney::CanPay(money, price));
    (row.*setPrice)(std::to_string(price));
}

}  // namespace

bool UiWeaponUpgrade::IsHeld(const Inventory& inventory, WeaponType type) {
    for (const auto& slot : inventory.InventorySlots) {
        // IsSolo has to come before the static_cast below, which checks nothing itself. Null
        // slots, slots without a weapon and weapons that are not solo are passed over.
        if (!slot || !slot->Weapon || !slot->Weapon->IsSolo()) continue;
        if (static_cast<const WeaponSolo&>(*slot->Weapon).WeaponTypeF() != type) continue;
        return slot->IsSlotFull;  // only the first slot with this weapon counts
    }
    return false;
}

void UiWeaponUpgrade::Start() {
    CreateUiWeaponSlots();
    UpdateUiWeaponSlots();
}

// The damage level indexes the weapon's Sprites directly: with three pictures, levels 0 to 2 pick
// their own and level 3 gets the last one. An empty string means no picture was found.
std::string UiWeaponUpgrade::PictureOf(WeaponType type, int damageLevel) {
    const WeaponSpriteSettings* sprites = _weaponSpriteSettings.get();
    if (!sprites) {
        DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: _weaponSpriteSettings is not set; the rows show no pictures");
        return {};
    }
    for (const auto& record : sprites->WeaponSoloSprites) {
        if (record.WeaponSolo.WeaponTypeF() != type) continue;
        // Breaking out leads to the log call after the loop, so an empty list or a negative level
        // ends like a weapon that has no entry at all.
        if (record.Sprites.empty() || damageLevel < 0) break;
        if (damageLevel >= static_cast<int>(record.Sprites.size())) {
            DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: the Sprites of " + WeaponTypeName(type) + " stop before damage level " +
                                                 std::to_string(damageLevel) + "; the row shows the last picture");
            return record.Sprites.back();
        }
        return record.Sprites[static_cast<size_t>(damageLevel)];
    }
    DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: no picture for " + WeaponTypeName(type) + " at damage level " +
                                         std::to_string(damageLevel) + "; its row shows none");
    return {};
}

void UiWeaponUpgrade::CreateUiWeaponSlots() {
    for (const auto& ref : _uiWeaponUpgradeSlots)
        if (UiWeaponUpgradeSlot* row = ref.Get()) engine::Destroy(&row->gameObject());
    // The old rows live on until the frame ends, so the list is emptied at once; otherwise the
    // refresh that follows would still write to them. This also happens before the early returns,
    // which therefore leave an empty list.
    _uiWeaponUpgradeSlots.clear();

    SaveState* state = Record();
    if (!state) return;
    if (!_uiWeaponSlotTemplate) {
        DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: _uiWeaponSlotTemplate is not set; the screen shows no weapons");
        return;
    }
    engine::Transform* parent = _parent.Get();
    if (!parent) {
        DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: _parent is not set; the rows hang on the UI root");
        parent = &transform();
    }
    for (const WeaponSoloUpgradeData& track : state->WeaponUpgradeSettings->WeaponSoloUpgradeData) {
        const WeaponType type = track.WeaponSolo.WeaponTypeF();
        // Tracks are the outer loop, so a weapon held in several slots still gets one row per
        // track.
        if (!IsHeld(*state->Inventory, type)) continue;
        engine::GameObject* go = engine::Instantiate(*_uiWeaponSlotTemplate, parent);
        if (!go) continue;
        go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        UiWeaponUpgradeSlot* row = go->GetComponent<UiWeaponUpgradeSlot>();
        if (!row) row = go->GetComponentInChildren<UiWeaponUpgradeSlot>(true);
        // Each further row would come from the same template and fail alike, so the unusable copy
        // is destroyed and the whole build stops.
        if (!row) {
            DataFault::LogOnce(gameObject(), "UiWeaponUpgrade: _uiWeaponSlotTemplate carries no UiWeaponUpgradeSlot; no rows");
            engine::Destroy(go);
            return;
        }
        row->Weapon = track.WeaponSolo.Clone();
        // Stored levels count from 0 and the player sees them from 1, so a stored 0 reads "1".
        const int s = track.CurrentAttackSpeedLevel;
        const int d = track.CurrentAttackDamageLevel;
        row->SetImageSprite(PictureOf(type, d));
        row->SetSpeedLevelText(std::to_string(s + 1));
        row->SetDamageLevelText(std::to_string(d + 1));
        // A track at its last level keeps the template's text here; the refresh that always
        // follows writes "Max".
        if (s + 1 < static_cast<int>(track.AttackSpeedLevelsList.size()) && s + 1 > 0)
            row->SetSpeedPriceText(std::to_string(track.AttackSpeedLevelsList[static_cast<size_t>(s + 1)].Price));
        // The second test keeps a negative level from indexing the list: with -1 the sum is 0 and
        // no price is written.
        if (d + 1 < static_cast<int>(track.AttackDamageLevelsList.size()) && d + 1 > 0)
            row->SetDamagePriceText(std::to_string(track.AttackDamageLevelsList[static_cast<size_t>(d + 1)].Price));
        // Only rows that were filled completely enter the list, which is what the refresh and the
        // next rebuild work from.
        _uiWeaponUpgradeSlots.emplace_back(row);
    }
}

void UiWeaponUpgrade::UpdateUiWeaponSlots() {
    SaveState* state = Record();
    if (!state) return;
    for (const auto& ref : _uiWeaponUpgradeSlots) {
        UiWeaponUpgradeSlot* row = ref.Get();
        if (!row) continue;
        // The track is looked up afresh through the row's weapon type, so a level bought since the
        // last refresh shows up here. A row without a track keeps its present texts.
        const WeaponSoloUpgradeData* track = row->Track();
        if (!track) continue;
        const int s = track->CurrentAttackSpeedLevel;
        const int d = track->CurrentAttackDamageLevel;
        const WeaponType type = track->WeaponSolo.WeaponTypeF();
        if (IsHeld(*state->Inventory, type)) {
            ShowNextLevel(track->AttackSpeedLevelsList, s, state->MoneyAmount, row->SpeedButtonRef.Get(), *row,
                          &UiWeaponUpgradeSlot::SetSpeedPriceText);
            row->SetSpeedLevelText(std::to_string(s + 1));
            ShowNextLevel(track->AttackDamageLevelsList, d, state->MoneyAmount, row->DamageButtonRef.Get(), *row,
                          &UiWeaponUpgradeSlot::SetDamagePriceText);
            row->SetDamageLevelText(std::to_string(d + 1));
            row->SetImageSprite(PictureOf(type, d));
            continue;
        }
        // Sold or merged since the rows were built: nothing to buy until the next rebuild
        // takes the row away.
        if (engine::Button* b = row->SpeedButtonRef.Get()) b->SetInteractable(false);
        if (engine::Button* b = row->DamageButtonRef.Get()) b->SetInteractable(false);
        row->SetSpeedLevelText(std::to_string(s));
        row->SetDamageLevelText(std::to_string(d));
        row->SetSpeedPriceText("-");
        row->SetDamagePriceText("-");
    }
}

void UiWeaponUpgrade::Describe(engine::SchemaBuilder<UiWeaponUpgrade> schema) {
    using engine::LoadContext;
    using U = UiWeaponUpgrade;
    schema
        .Custom("_parent",
                [](U& u, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    // Set before the read and for any value but null, so the flag tells that a
                    // container was named even if the reference does not resolve.
                    if (!engine::json_access::IsNull(j)) u._parentNamed = true;
                    return engine::FieldIO<engine::Ref<engine::Transform>>::Read(j, u._parent, ctx, p);
                })
        .Field("_weaponSpriteSettings", &U::_weaponSpriteSettings)
        .Field("_uiWeaponSlotTemplate", &U::_uiWeaponSlotTemplate)
        .Check([](const U& u, LoadContext& ctx, const std::string& p) {
            // Tests the flag and not _parent itself: a container that was named but cannot be
            // found passes here, and CreateUiWeaponSlots then falls back to the UI root.
            if (!u._parentNamed) ctx.Error(p + "/_parent", "is required: the container the rows are built in");
            if (!u._weaponSpriteSettings) ctx.Error(p + "/_weaponSpriteSettings", "is required: the rows' pictures");
            if (!u._uiWeaponSlotTemplate) {
                ctx.Error(p + "/_uiWeaponSlotTemplate", "is required: the template every row is built from");
                return;
            }
            // Only a built copy can show which components the template carries, so one is made
            // outside the scene, searched the same way as in CreateUiWeaponSlots and deleted
            // again. The answer is kept as a bool because the copy is gone by the time it is
            // reported.
            engine::GameObject* probe = u._uiWeaponSlotTemplate->BuildDetached();
            const bool hasRow = probe && (probe->GetComponent<UiWeaponUpgradeSlot>() || probe->GetComponentInChildren<UiWeaponUpgradeSlot>(true));
            if (probe) engine::GameObject::DeleteDetached(probe);
            if (!hasRow) ctx.Error(p + "/_uiWeaponSlotTemplate", "the template carries no UiWeaponUpgradeSlot: no row could be built");
        });
}
