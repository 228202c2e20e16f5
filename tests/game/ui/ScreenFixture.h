#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/core/SaveStateCodec.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/weapons/Weapon.h"

/// The shipped UI root, booted into level 1, with helpers to fill the saved inventory and to
/// press the screens' buttons with a finger as a player would.
class ScreenFixture : public GameFixture {
protected:
    void BootToLevel() {
        Boot();
        world->RunFrames(2);
        ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
        ASSERT_NE(ui, nullptr);
        save = &SaveManager::Instance()->SaveState;
    }

    static std::shared_ptr<Weapon> Solo(WeaponType type) { return std::make_shared<WeaponSolo>(type); }
    static std::shared_ptr<Weapon> Craft(WeaponCraftType type) { return std::make_shared<WeaponCraft>(type); }
    /// The saved inventory becomes these slots (null: an empty slot), saved.
    void SetInventory(const std::vector<std::shared_ptr<Weapon>>& weapons) {
        save->Inventory->InventorySlots.clear();
        for (const auto& weapon : weapons) {
            auto slot = std::make_shared<InventorySlot>();
            slot->Weapon = weapon;
            slot->IsSlotFull = weapon != nullptr;
            save->Inventory->InventorySlots.push_back(slot);
        }
        SaveManager::Instance()->Save();
    }
    /// The weapon names of the slots, "-" for an empty one.
    std::vector<std::string> InventoryNames() const {
        std::vector<std::string> names;
        for (const auto& slot : save->Inventory->InventorySlots)
            names.push_back(slot->IsSlotFull && slot->Weapon ? slot->Weapon->WeaponName : "-");
        return names;
    }
    /// The record as the save store holds it now, read the way the next start reads it.
    SaveState StoredRecord() const {
        std::string error;
        auto store = engine::KeyValueStore::OpenForReading(saveDir.string(), error);
        SaveState stored;
        EXPECT_TRUE(store && SaveStateCodec::Decode(store->Load(SaveManager::_stateKey), stored, error)) << error;
        return stored;
    }
    std::vector<std::string> StoredInventoryNames() const {
        std::vector<std::string> names;
        const SaveState stored = StoredRecord();
        for (const auto& slot : stored.Inventory->InventorySlots)
            names.push_back(slot->IsSlotFull && slot->Weapon ? slot->Weapon->WeaponName : "-");
        return names;
    }
    /// What the money counter shows.
    std::string MoneyText() const {
        engine::Transform* t = ui->gameObject().transform().Find("ScorePanel/MoneyBackground/MoneyText");
        return t ? t->gameObject().GetComponent<engine::Text>()->text() : "<no counter>";
    }
    /// The children of a row container that outlive this frame.
    static std::vector<engine::GameObject*> Rows(const engine::Transform* parent) {
        std::vector<engine::GameObject*> rows;
        for (engine::Transform* child : parent->children())
            if (!child->gameObject().IsMarkedForDestroy()) rows.push_back(&child->gameObject());
        return rows;
    }
    /// The picture file of an image below `row` (the row's own picture by default).
    static std::string PictureOf(const engine::Image* image) { return image ? image->sprite() : "<no image>"; }

    /// A finger goes down on the button and lifts over it.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Canvas::ForceUpdateCanvases();
        const glm::vec2 at = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        world->touch().InjectDown(0, at);
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
    }
    engine::Button* ButtonAt(engine::GameObject* under, const char* path) const {
        engine::Transform* t = under->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    }
    engine::GameObject* Panel(UiPanelType type) const { return ui->GetTargetUiPanelObject(type); }
    std::vector<UiPanelType> OpenPanels() const {
        std::vector<UiPanelType> open;
        for (const auto& panel : ui->UiPanels())
            if (panel && panel->gameObject().activeSelf()) open.push_back(panel->UiPanelType());
        return open;
    }
    void Seconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Zanthe::UiSystem::UiManagerSystem* ui = nullptr;
    SaveState* save = nullptr;
};
