#include "game/zombies/Zombie.h"

#include "engine/scene/GameObject.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieMovement.h"

void Zombie::Awake() {
    _zombieMovement = GetComponent<::ZombieMovement>();
    _zombieAnimation = GetComponent<::ZombieAnimation>();
}
