/*
 * Runs the craft screen, where two owned solo weapons are chosen and merged into a crafted one.
 * Choices are indices into `_currentAvailableInventorySlots`, the solo weapons found in the save,
 * so an index has meaning only against the current list. Each merge slot keeps its index and the
 * weapon found there, and a successful change refreshes the preview. Merging looks the recipe up
 * again and finds both weapons in the inventory before it changes anything. The same component
 * leaves the level for the next one or a restart, handing the brains back to the pool first.
 */
#include "game/ui/UiWeaponCraftManager.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiFeedbackSequence.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/WeaponSoloToBeMergedUi.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/WeaponCatalog.h"

namespace Zanthe::UiSystem {

void UiWeaponCraftManager::Awake() {
    WeaponSoloToBeMergedUis.clear();
    // Hidden slots are collected too. The order found matters, as the first two become
    // MergeSlot(0) and MergeSlot(1).
    for (WeaponSoloToBeMergedUi* slot : GetComponentsInChildren<WeaponSoloToBeMergedUi>(true))
        WeaponSoloToBeMergedUis.emplace_back(slot);
    RegisterPresses(gameObject());
    // The same names are registered on the craft panels below, so a press can be bound to either
    // object; this object is left out because it was registered just above.
    for (UiPanel* panel : GetComponentsInChildren<UiPanel>(true))
        if (panel->UiPanelType() == UiPanelType::PlaceCraftPanel && &panel->gameObject() != &gameObject())
            RegisterPresses(panel->gameObject());
}

void UiWeaponCraftManager::RegisterPresses(engine::GameObject& on) {
    auto press = [&](const char* name, void (UiWeaponCraftManager::*f)()) {
        // `f` is captured by value because it is a parameter of `press` and is gone by the time a
        // button fires.
        on.functions().Register(*this, name, [this, f](const engine::CallArgument&) { (this->*f)(); });
    };
    press("NextButton", &UiWeaponCraftManager::NextButton);
    press("RestartButton", &UiWeaponCraftManager::RestartButton);
    press("MergeButton", &UiWeaponCraftManager::MergeButton);
    press("MergePanelButton", &UiWeaponCraftManager::MergePanelButton);
    press("InventoryPanelButton", &UiWeaponCraftManager::InventoryPanelButton);
    press("SetAfterUpdate", &UiWeaponCraftManager::SetAfterUpdate);
    on.functions().Register(*this, "UpButton", [this](const engine::CallArgument& a) { UpButton(a.object.Get()); });
    on.functions().Register(*this, "DownButton", [this](const engine::CallArgument& a) { DownButton(a.object.Get()); });
}

void UiWeaponCraftManager::Start() { UpdateCurrentAvailableInventorySlots(); }

// Positions here differ from inventory positions: solo, craft, solo gives two entries, and entry 1
// is inventory slot 2. Every rebuild also starts with no entry marked as used.
void UiWeaponCraftManager::UpdateCurrentAvailableInventorySlots() {
    _currentAvailableInventorySlots.clear();
    for (const auto& slot : SaveManager::Instance()->SaveState.Inventory->InventorySlots)
        if (slot && slot->Weapon && slot->Weapon->IsSolo()) _currentAvailableInventorySlots.emplace_back(slot, false);
}

WeaponSoloToBeMergedUi* UiWeaponCraftManager::MergeSlot(size_t index) const {
    return index < WeaponSoloToBeMergedUis.size() ? WeaponSoloToBeMergedUis[index].Get() : nullptr;
}

// Puts entries 0 and 1 into the two merge slots. With a single solo weapon, index 1 is past the
// end and the second slot is emptied.
void UiWeaponCraftManager::SetAfterUpdate() {
    if (WeaponSoloToBeMergedUi* first = MergeSlot(0)) SetActiveWeaponToUi(*first, 0);
    if (WeaponSoloToBeMergedUi* second = MergeSlot(1)) SetActiveWeaponToUi(*second, 1);
}

void UiWeaponCraftManager::SetActiveWeaponToUi(WeaponSoloToBeMergedUi& ui, int index, std::optional<int> oldIndex) {
    // Stored before the range check, so an index outside the list is kept while the slot goes
    // empty, and the next arrow press starts from it.
    ui.InventoryIndex = index;
    const int n = static_cast<int>(_currentAvailableInventorySlots.size());
    InventorySlotForCraft* entry = index >= 0 && index < n ? &_currentAvailableInventorySlots[index] : nullptr;
    const std::shared_ptr<Weapon> held = entry && entry->InventorySlot ? entry->InventorySlot->Weapon : nullptr;
    if (!held || !held->IsSolo()) {
        ui.SetActiveWeapon(nullptr);
        return;
    }
    // The cast itself checks nothing and relies on the IsSolo test above. It shares the
    // inventory's object, which lets MergeButton find the weapon by address.
    ui.SetActiveWeapon(std::static_pointer_cast<WeaponSolo>(held));
    entry->IsBeingUsed = true;
    // The old index may come from a longer list: merging two of three solo weapons leaves one
    // entry, so index 2 no longer exists.
    if (oldIndex && *oldIndex >= 0 && *oldIndex < n) _currentAvailableInventorySlots[*oldIndex].IsBeingUsed = false;

    WeaponSoloToBeMergedUi* first = MergeSlot(0);
    WeaponSoloToBeMergedUi* second = MergeSlot(1);
    if (first && second && first->ActiveWeaponSolo && second->ActiveWeaponSolo)
        SetCraftWeaponToUi(GetCraftedWeapon(first->ActiveWeaponSolo.get(), second->ActiveWeaponSolo.get()));
    else
        SetCraftWeaponToUi(nullptr);
}

// Null means the pair gives nothing. Each successful call makes a new object, so the previewed
// weapon and the merged one are never the same.
std::shared_ptr<WeaponCraft> UiWeaponCraftManager::GetCraftedWeapon(const WeaponSolo* weaponSolo1,
                                                                    const WeaponSolo* weaponSolo2) const {
    if (!weaponSolo1 || !weaponSolo2) return nullptr;
    if (!_weaponCraftSettings) {
        DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no _weaponCraftSettings; no pair has a recipe");
        return nullptr;
    }
    const WeaponCraftCombinationData* recipe = _weaponCraftSettings->FindCraft(weaponSolo1, weaponSolo2);
    // A copy of the recipe's record: the inventory owns what it holds, the recipe stays as designed.
    return recipe ? std::make_shared<WeaponCraft>(recipe->WeaponCraft) : nullptr;
}

// Null clears the preview. A crafted weapon without a picture is still kept as the active one;
// only the image falls back to `_nullSprite`.
void UiWeaponCraftManager::SetCraftWeaponToUi(std::shared_ptr<WeaponCraft> weaponCraft) {
    _activeWeaponCraft = std::move(weaponCraft);
    std::string sprite = _nullSprite;
    if (_activeWeaponCraft) {
        sprite = _weaponSpriteSettings ? _weaponSpriteSettings->SpriteOf(*_activeWeaponCraft) : std::string();
        if (sprite.empty()) {
            DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no picture for " + _activeWeaponCraft->WeaponName +
                                                 " in _weaponSpriteSettings; the preview shows the empty picture");
            sprite = _nullSprite;
        }
    }
    if (engine::Image* image = _targetImage.Get()) image->SetSprite(sprite);
    else DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no _targetImage to preview the crafted weapon in");
}

// False means the pressed object is no merge slot. A missing second slot is logged but still
// returns true, so callers must expect a null `q`.
bool UiWeaponCraftManager::PressedSlots(engine::GameObject* pressed, WeaponSoloToBeMergedUi*& p, WeaponSoloToBeMergedUi*& q) {
    p = pressed ? pressed->GetComponent<WeaponSoloToBeMergedUi>() : nullptr;
    q = nullptr;
    if (!p) {
        DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: an arrow's argument names no object with a WeaponSoloToBeMergedUi");
        return false;
    }
    for (const auto& slot : WeaponSoloToBeMergedUis)
        if (slot && slot.Get() != p) {
            q = slot.Get();
            break;
        }
    if (!q) DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: the craft screen needs two merge slots");
    return true;
}

void UiWeaponCraftManager::UpButton(engine::GameObject* weaponSoloToBeMergedUi) {
    WeaponSoloToBeMergedUi *p = nullptr, *q = nullptr;
    if (!PressedSlots(weaponSoloToBeMergedUi, p, q)) return;
    const int i = p->InventoryIndex;
    const int o = q ? q->InventoryIndex : -1;  // without a second slot nothing is passed over
    const int n = static_cast<int>(_currentAvailableInventorySlots.size());
    int t;
    // Steps up past the entry held by the other slot. With n = 5, i = 1 and o = 2 give 3, and i =
    // 4 with o = 0 wraps to 1. The case where the other slot holds the last entry is taken before
    // i + 2, which keeps i + 2 inside the list.
    if (i + 1 >= n) t = o == 0 ? 1 : 0;
    else if (o == n - 1) t = 0;
    else if (i + 1 == o) t = i + 2;
    else t = i + 1;
    SetActiveWeaponToUi(*p, t, i);
}

void UiWeaponCraftManager::DownButton(engine::GameObject* weaponSoloToBeMergedUi) {
    WeaponSoloToBeMergedUi *p = nullptr, *q = nullptr;
    if (!PressedSlots(weaponSoloToBeMergedUi, p, q)) return;
    const int i = p->InventoryIndex;
    const int o = q ? q->InventoryIndex : -1;
    const int n = static_cast<int>(_currentAvailableInventorySlots.size());
    int t;
    if (i <= 1) {
        t = n - 1;
        if (t == o) {
            // Here the list has one entry and the other slot holds it, so there is nothing to move
            // to.
            if (o == 0) return;
            t = o - 1;
        }
    } else if (i - 1 == o) {
        // `i` is at least 2 here, so this cannot go below 0. For i = 3 and o = 2 it gives 1.
        t = i - 2;
    } else {
        t = i - 1;
    }
    SetActiveWeaponToUi(*p, t, i);
}

void UiWeaponCraftManager::MergeButton() {
    WeaponSoloToBeMergedUi* first = MergeSlot(0);
    WeaponSoloToBeMergedUi* second = MergeSlot(1);
    if (!first || !second) return;
    const std::shared_ptr<WeaponSolo> w1 = first->ActiveWeaponSolo;
    const std::shared_ptr<WeaponSolo> w2 = second->ActiveWeaponSolo;
    if (!w1 || !w2) return;
    const std::shared_ptr<WeaponCraft> crafted = GetCraftedWeapon(w1.get(), w2.get());
    if (!crafted) return;

    // The very objects the slots took from the inventory: a weapon sold or merged since
    // then is no longer there, even if another of its type is.
    SaveManager* saveManager = SaveManager::Instance();
    auto& slots = saveManager->SaveState.Inventory->InventorySlots;
    auto holding = [&](const std::shared_ptr<WeaponSolo>& w) -> std::shared_ptr<InventorySlot> {
        for (const auto& slot : slots)
            if (slot && slot->Weapon.get() == w.get()) return slot;
        return nullptr;
    };
    const std::shared_ptr<InventorySlot> slot1 = holding(w1);
    const std::shared_ptr<InventorySlot> slot2 = holding(w2);
    // The last check: everything above only reads, so a refused merge leaves inventory and merge
    // slots as they were. Both lookups give the same slot when both merge slots hold one weapon,
    // which must not count twice.
    if (!slot1 || !slot2 || slot1 == slot2) return;

    // Emptying both first guarantees a free slot for the result below.
    for (const auto& used : {slot1, slot2}) {
        used->IsSlotFull = false;
        used->Weapon.reset();
    }
    first->SetActiveWeapon(nullptr);
    second->SetActiveWeapon(nullptr);
    // The first free slot is taken, not necessarily one of the two just emptied: merging slots 1
    // and 3 while slot 0 is empty puts the crafted weapon in slot 0.
    for (const auto& slot : slots)
        if (slot && !slot->IsSlotFull) {
            slot->Weapon = crafted;
            slot->IsSlotFull = true;
            break;
        }

    // A missing character is logged but does not undo the merge, which is already in the
    // inventory.
    LevelReferences* level = LevelReferences::TryInstance();
    ::Player* player = level ? level->Player() : nullptr;
    if (PlayerAttackSystem* attack = player ? player->PlayerAttackSystem() : nullptr) attack->SetActiveWeapon(crafted);
    else DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no character with a PlayerAttackSystem to equip the crafted weapon on");
    PlayerUpgradeParticle();
    saveManager->Save();
    PlayStats::Current().Merged();
    GameSound::Play(SoundEvent::Merge);
    // The two merged weapons have left the inventory, so the old entries and their positions no
    // longer hold.
    UpdateCurrentAvailableInventorySlots();
}

void UiWeaponCraftManager::MergePanelButton() {
    // The two areas are the only children of their parent: the later one is drawn on top.
    if (engine::RectTransform* merge = _mergeAreaTransform.Get()) merge->transform().SetSiblingIndex(1);
    if (engine::RectTransform* inventory = _inventoryAreaTransform.Get()) inventory->transform().SetSiblingIndex(0);
}

void UiWeaponCraftManager::InventoryPanelButton() {
    if (engine::RectTransform* merge = _mergeAreaTransform.Get()) merge->transform().SetSiblingIndex(0);
    if (engine::RectTransform* inventory = _inventoryAreaTransform.Get()) inventory->transform().SetSiblingIndex(1);
    // MergeButton does not refresh this list itself, so it is rebuilt when the player turns to it.
    if (UiManagerSystem* ui = UiManagerSystem::TryInstance())
        if (::UiInventory* list = ui->UiInventory()) list->UpdateUiInventorySlot();
}

void UiWeaponCraftManager::PlayerUpgradeParticle() {
    UiFeedbackSequence sequence;
    sequence.ReopenedPanel = UiPanelType::PlaceCraftPanel;
    sequence.Play();
}

void UiWeaponCraftManager::NextButton() {
    ReturnBrainsToPool();
    LevelManager::Instance()->OpenNextLevelScene();
}

void UiWeaponCraftManager::RestartButton() {
    ReturnBrainsToPool();
    LevelManager::Instance()->OpenTheSameLevel();
}

void UiWeaponCraftManager::ReturnBrainsToPool() {
    // Brains lying in the level or riding the stack came from the pool and must go back
    // to it before the level they sit in is unloaded, or the pool would lose them.
    PoolManager* pools = PoolManager::Instance();
    if (!pools) DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no PoolManager to give the brains back to");
    // Each brain is reset before it is handed back, and is reset even when there is no pool.
    for (Brain* brain : engine::FindObjectsOfType<Brain>()) {
        brain->ResetObject();
        if (pools) pools->Despawn(Pools::Types::Brain, &brain->gameObject());
    }
    // The stack's slots still name the brains they held; the next level builds its own.
    if (LevelReferences* level = LevelReferences::TryInstance())
        if (Player* player = level->Player())
            if (PlayerStack* stack = player->PlayerStack())
                for (const auto& slot : stack->PlayerStackSlots())
                    if (slot) slot->Brain.Reset();
}

// No Check is added here. An unset image, sprite or recipe setting is logged when it is needed,
// while an unset area is passed over silently.
void UiWeaponCraftManager::Describe(engine::SchemaBuilder<UiWeaponCraftManager> schema) {
    using M = UiWeaponCraftManager;
    schema.Field("_mergeAreaTransform", &M::_mergeAreaTransform)
        .Field("_inventoryAreaTransform", &M::_inventoryAreaTransform)
        .Field("_targetImage", &M::_targetImage)
        .Field("_weaponSpriteSettings", &M::_weaponSpriteSettings)
        .Field("_weaponCraftSettings", &M::_weaponCraftSettings)
        .Field("_nullSprite", &M::_nullSprite);
}

}  // namespace Zanthe::UiSystem
