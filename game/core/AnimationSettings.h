#pragma once
#include <string>

#include "engine/data/Describe.h"

/// The virtual-camera states and animation names designers use, in one place; no code reads them.
struct AnimationSettings {
    static void Describe(engine::SchemaBuilder<AnimationSettings> schema);
    std::string Vcam_Game;
    std::string Vcam_End;
    std::string Idle;
    std::string Run;
    std::string Win;
    std::string Fail;
};
