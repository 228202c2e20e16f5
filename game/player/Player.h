#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

/// The character's root: gathers its parts so the game reaches them through LevelReferences.
class Player : public engine::Component {
public:
    /// The point zombies steer to.
    engine::Ref<engine::Transform> ZombieTargetPos;
};
