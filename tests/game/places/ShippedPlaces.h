#pragma once
// The shipped level 1 with its places, booted through the start scene, and the handles
// the place tests move the character and fill its stack with.
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/places/Place.h"
#include "game/places/PlaceCollision.h"
#include "game/places/SellPlaceCollision.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/weapons/PoolManager.h"

class ShippedPlaces : public GameFixture {
protected:
    void TearDown() override {
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        GameFixture::TearDown();
    }

    void BootLevel() {
        Boot();
        world->RunFrames(2);
        ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
        ASSERT_NE(ui, nullptr);
        player = LevelReferences::Instance()->Player();
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->PlayerCoin(), nullptr) << "the shipped character carries its coin marker";
        body = player->PlayerController()->Rigidbody();
        ASSERT_NE(body, nullptr);
    }

    /// The first place of that kind in the level.
    template <class Kind>
    Kind* PlaceOf() const {
        Kind* place = engine::FindObjectOfType<Kind>();
        EXPECT_NE(place, nullptr);
        return place;
    }

    /// Puts the character's body at `at` (on the ground) and lets the physics report it.
    void Teleport(glm::vec3 at, int frames = 2) {
        body->SetPosition({at.x, 0.0f, at.z});
        body->SetVelocity(glm::vec3(0.0f));
        world->RunFrames(frames);
    }
    void TeleportOnto(const engine::Component& zone, int frames = 2) { Teleport(zone.transform().position(), frames); }
    /// Where no place is: the start point.
    void TeleportAway(int frames = 2) { Teleport({0.0f, 0.0f, -22.0f}, frames); }

    /// Carried brains in the first `count` slots, as if picked up.
    std::vector<Brain*> StackBrains(int count) {
        std::vector<Brain*> brains;
        const auto& slots = player->PlayerStack()->PlayerStackSlots();
        for (int i = 0; i < count; ++i) {
            Brain* brain = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr)->GetComponent<Brain>();
            PlayerStackSlot* slot = slots[static_cast<size_t>(i)].Get();
            brain->PutInSlot(slot->transform());
            slot->Brain = brain;
            brains.push_back(brain);
        }
        return brains;
    }

    /// By panel type.
    std::vector<UiPanelType> OpenPanels() const {
        std::vector<UiPanelType> open;
        for (const auto& panel : ui->UiPanels())
            if (panel && panel->gameObject().activeSelf()) open.push_back(panel->UiPanelType());
        std::sort(open.begin(), open.end());
        return open;
    }
    bool PanelOpen(UiPanelType type) const {
        engine::GameObject* panel = ui->GetTargetUiPanelObject(type);
        return panel && panel->activeSelf();
    }

    int Money() const { return SaveManager::Instance()->SaveState.MoneyAmount; }
    int Profit() const {
        const PlayerUpgradeSettings& u = *SaveManager::Instance()->SaveState.PlayerUpgradeSettings;
        return u.MaxProfit[static_cast<size_t>(u.CurrentMaxProfitLevel)].MaxProfit;
    }

    /// Walks the character toward `target` (world x, z) with one finger on the joystick, as a
    /// player would, until within `near` metres; false if it got nowhere in time.
    bool WalkTo(glm::vec3 target, float near = 0.4f, float seconds = 6.0f) {
        const glm::vec2 down{270.0f, 300.0f};
        world->touch().InjectDown(0, down);
        bool arrived = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !arrived; ++frame) {
            const glm::vec3 p = player->transform().position();
            const glm::vec2 to{target.x - p.x, target.z - p.z};
            arrived = glm::length(to) < near;
            // Screen x follows world x and screen y world z; 75 px is a full push.
            world->touch().InjectMove(0, down + (arrived ? glm::vec2(0.0f) : glm::normalize(to) * 75.0f));
            world->RunFrames(1);
        }
        world->touch().InjectUp(0);
        world->RunFrames(1);
        return arrived;
    }
    /// A finger's tap on the middle of a control on screen.
    void TapCentreOf(const engine::GameObject& control) {
        engine::Canvas::ForceUpdateCanvases();
        world->touch().InjectDown(0, control.GetComponent<engine::RectTransform>()->screenRect().center());
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
    }

    void Seconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Zanthe::UiSystem::UiManagerSystem* ui = nullptr;
    Player* player = nullptr;
    engine::Rigidbody* body = nullptr;
};
