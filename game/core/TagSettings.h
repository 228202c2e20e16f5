#pragma once
#include <string>

#include "engine/data/Describe.h"

/// The tag names designers use, in one place; no code reads them.
struct TagSettings {
    static void Describe(engine::SchemaBuilder<TagSettings> schema);
    std::string Tag_Player;
    std::string Tag_Enemy;
    std::string Tag_Obstacle;
    std::string Tag_Interactable;
};
