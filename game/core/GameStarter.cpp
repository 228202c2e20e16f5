#include "game/core/GameStarter.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"

namespace fs = std::filesystem;

namespace {

/// The build index of `scenePath`, written as in the build list, under the data folder or
/// from the working folder; -1 when it is no scene of the build.
int BuildIndexOf(const std::vector<std::string>& scenes, const std::string& dataDir, const std::string& scenePath) {
    std::error_code ec;
    const fs::path asGiven = fs::weakly_canonical(fs::path(scenePath), ec);
    const fs::path underData = fs::weakly_canonical(fs::path(dataDir) / scenePath, ec);
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == scenePath) return static_cast<int>(i);
        const fs::path entry = fs::weakly_canonical(fs::path(dataDir) / scenes[i], ec);
        if (!ec && (entry == asGiven || entry == underData)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool GameStarter::BootWorld(engine::World& world, const std::string& scenePath, std::string& error) {
    _levelToOpen = -1;
    if (!scenePath.empty() && world.data()) {
        std::vector<std::string> scenes;
        if (!world.data()->LoadBuildList(scenes, error)) return false;
        const int index = BuildIndexOf(scenes, world.options().dataDir, scenePath);
        if (index >= 0) {
            _levelToOpen = index;
            if (world.Boot(error)) return true;
            _levelToOpen = -1;
            return false;
        }
    }
    return world.Boot(error, scenePath);
}

void GameStarter::Start() {
    LevelManager* levels = LevelManager::Instance();
    if (const int index = std::exchange(_levelToOpen, -1); index > 0) {
        bool listed = false;
        for (const Level& level : levels->Levels()) listed = listed || level.LevelIndex == index;
        if (listed) {
            // Played as if the record had pointed at it, so RESTART and NEXT follow on from it.
            SaveManager* save = SaveManager::Instance();
            save->SaveState.LastLevelIndex = index;
            save->Save();
        } else {
            engine::Log::Error("GameStarter: scene " + std::to_string(index) +
                               " of the build list is not in the level list; opening the recorded level instead");
        }
    }
    levels->OpenTheSameLevel();
}
