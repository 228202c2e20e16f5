#include "game/zombies/ZombieContorller.h"

#include "engine/scene/GameObject.h"
#include "game/zombies/Zombie.h"

void ZombieContorller::Awake() {
    // Only zombies active right now: one placed switched off stays out of every count.
    _zombies.clear();
    for (Zombie* zombie : GetComponentsInChildren<Zombie>(false)) _zombies.emplace_back(zombie);
    _startCount = static_cast<int>(_zombies.size());
}
