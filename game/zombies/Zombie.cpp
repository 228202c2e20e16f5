/*
 * Looks up the zombie's parts once, in Awake, so the accessors return cached references.
 */
#include "game/zombies/Zombie.h"

#include "engine/scene/GameObject.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieMovement.h"
#include "game/zombies/ZombieParticle.h"
#include "game/zombies/ZombieRenderer.h"

void Zombie::Awake() {
    // The leading :: is needed because the accessor of the same name hides the class inside
    // Zombie.
    _zombieMovement = GetComponent<::ZombieMovement>();
    _zombieAnimation = GetComponent<::ZombieAnimation>();
    _zombieHealth = GetComponent<::ZombieHealth>();
    _zombieParticle = GetComponent<::ZombieParticle>();
    _zombieRenderer = GetComponent<::ZombieRenderer>();
}
