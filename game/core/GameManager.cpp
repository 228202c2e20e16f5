/*
 * Sets the frame pacing in Awake and starts analytics in Start.
 */
#include "game/core/GameManager.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"

void GameManager::Awake() {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
}

void GameManager::Start() {
    auto* world = engine::World::TryCurrent();
    // Without a current world, analytics falls back to the store's default directory.
    const std::string dir = world ? world->SaveDirectory() : engine::KeyValueStore::DefaultDirectory();
    engine::Analytics::Initialize(dir);
}
