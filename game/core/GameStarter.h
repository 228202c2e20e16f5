#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class World;
}

/// In the start scene: opens the level the saved record points at, or the level asked for
/// on the command line.
class GameStarter : public engine::Component {
public:
    /// Boots `world`. A level scene of the build list comes up through the start scene, so
    /// the managers every level needs (save, input, UI, pools) are there when it opens; any
    /// other scene file (a designer's test scene) is loaded on its own, as it stands.
    static bool BootWorld(engine::World& world, const std::string& scenePath, std::string& error);

    void Start() override;

private:
    /// Build index the next start opens instead of the recorded level; -1 for the record's.
    static inline int _levelToOpen = -1;
};
