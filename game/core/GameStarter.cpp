#include "game/core/GameStarter.h"

#include "game/core/LevelManager.h"

void GameStarter::Start() { LevelManager::Instance()->OpenTheSameLevel(); }
