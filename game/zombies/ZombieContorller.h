#pragma once
#include <vector>

#include "engine/scene/Component.h"

class Zombie;

/// Keeps the level's living zombies.
class ZombieContorller : public engine::Component {
public:
    const std::vector<engine::Ref<Zombie>>& Zombies() const { return _zombies; }
    int StartCount() const { return _startCount; }

private:
    std::vector<engine::Ref<Zombie>> _zombies;
    int _startCount = 0;
};
