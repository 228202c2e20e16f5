#pragma once
#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/ui/UiManagerSystem.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieHealth.h"

/// The shipped game booted into level 1, with the player's settings and the run's counters
/// put back to their defaults around each test: both are global.
class FeedbackLevel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameSettings::Current() = GameSettings{};
        PlayStats::Current().Reset();
    }
    void TearDown() override {
        GameSettings::Current() = GameSettings{};
        PlayStats::Current().Reset();
        engine::Screen::Set(540, 960);
        engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
    }

    void BootToLevel(const std::string& scene = "") {
        Boot(scene);
        world->RunFrames(2);
        ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(LevelReferences::TryInstance(), nullptr);
    }
    /// A tap on open ground starts the level, as the player's first touch does.
    void StartLevel() {
        world->touch().InjectDown(0, {270.0f, 300.0f});
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
        ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    }
    std::vector<engine::Ref<Zombie>>& Zombies() { return LevelReferences::Instance()->ZombieContorller()->Zombies(); }
    ZombieHealth& ZombieAt(size_t i) { return *Zombies().at(i)->ZombieHealth(); }
    /// A hit of `damage`, as every weapon's hit computes it.
    void Hit(ZombieHealth& zombie, int damage) { zombie.SetHealth(zombie.Health - damage, [] {}); }
    void RunSeconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject* UiObject(const std::string& path) const {
        engine::Transform* t = ui->gameObject().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string UiText(const std::string& path) const {
        engine::GameObject* go = UiObject(path);
        engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }

    Zanthe::UiSystem::UiManagerSystem* ui = nullptr;
};
