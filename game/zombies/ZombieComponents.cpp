/*
 * Registers the zombie component types under the names that data uses for them. Each string is a
 * key of its own, independent of the C++ class name.
 */
#include "game/zombies/ZombieComponents.h"

#include "engine/data/Schema.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieBeingAttacked.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieMovement.h"
#include "game/zombies/ZombieParticle.h"
#include "game/zombies/ZombieRenderer.h"

using namespace engine;

void RegisterZombieComponents() {
    RegisterComponent<Zombie>("Zombie");
    // The spelling is part of the key, so changing it here means changing the data that names this
    // component.
    RegisterComponent<ZombieContorller>("ZombieContorller");
    RegisterComponent<ZombieMovement>("ZombieMovement");
    RegisterComponent<ZombieAnimation>("ZombieAnimation");
    RegisterComponent<ZombieHealth>("ZombieHealth");
    RegisterComponent<ZombieParticle>("ZombieParticle");
    RegisterComponent<ZombieRenderer>("ZombieRenderer");
    RegisterComponent<ZombieAttack>("ZombieAttack");
    RegisterComponent<ZombieBeingAttacked>("ZombieBeingAttacked");
}
