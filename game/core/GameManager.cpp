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
    std::string dir;
    if (auto* world = engine::World::TryCurrent()) dir = world->options().saveDir;
    if (dir.empty()) dir = engine::KeyValueStore::DefaultDirectory();
    engine::Analytics::Initialize(dir);
}
