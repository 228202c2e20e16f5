#pragma once
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"

/// The shipped UI root over shipped level 1, with the saved record at hand; the upgrade
/// screens are reached as a player reaches them, by opening their panels.
class UpgradeScreens : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayStats::Current().Reset();
        Boot();
        world->RunFrames(2);
        ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
        ASSERT_NE(ui, nullptr);
        player = LevelReferences::Instance()->Player();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        PlayStats::Current().Reset();
        GameFixture::TearDown();
    }

    SaveState& Record() const { return SaveManager::Instance()->SaveState; }

    /// Shows one place screen alone, as a player standing on the place after a purchase sees it.
    void Show(UiPanelType panel) {
        ui->CloseAllUiPanels();
        ui->OpenUiPanel(panel, false);
    }

    std::vector<UiPanelType> OpenPanels() const {
        std::vector<UiPanelType> open;
        for (const auto& panel : ui->UiPanels())
            if (panel && panel->gameObject().activeSelf()) open.push_back(panel->UiPanelType());
        return open;
    }

    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* t = ui->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    static std::string TextOf(const engine::Text* text) { return text ? text->text() : "<no text>"; }

    bool InputPrevented() const { return InputManager::Instance()->PreventInput(); }

    Zanthe::UiSystem::UiManagerSystem* ui = nullptr;
    Player* player = nullptr;
};
