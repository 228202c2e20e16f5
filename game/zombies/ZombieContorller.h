#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Zombie;

/// Keeps the level's living zombies: those below it when the level was created. The list
/// is filled once; a zombie that joins later is never counted.
class ZombieContorller : public engine::Component {
public:
    /// In hierarchy order. A zombie's death takes it out; the UI walks it to freeze all.
    const std::vector<engine::Ref<Zombie>>& Zombies() const { return _zombies; }
    std::vector<engine::Ref<Zombie>>& Zombies() { return _zombies; }
    /// How many were registered, for the share of the horde still alive.
    int StartCount() const { return _startCount; }

    void Awake() override;

private:
    std::vector<engine::Ref<Zombie>> _zombies;
    int _startCount = 0;
};
