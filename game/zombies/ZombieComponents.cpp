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
    RegisterComponent<ZombieContorller>("ZombieContorller");
    RegisterComponent<ZombieMovement>("ZombieMovement");
    RegisterComponent<ZombieAnimation>("ZombieAnimation");
    RegisterComponent<ZombieHealth>("ZombieHealth");
    RegisterComponent<ZombieParticle>("ZombieParticle");
    RegisterComponent<ZombieRenderer>("ZombieRenderer");
    RegisterComponent<ZombieAttack>("ZombieAttack")
        .Field("_damageAmount", &ZombieAttack::_damageAmount)
        .Check([](const ZombieAttack& a, LoadContext& ctx, const std::string& p) {
            // A negative bite would heal the character on every contact.
            if (a._damageAmount < 0) ctx.Error(p + "/_damageAmount", "must not be negative");
        });
    RegisterComponent<ZombieBeingAttacked>("ZombieBeingAttacked")
        .Field("_duration", &ZombieBeingAttacked::_duration)
        .Check([](const ZombieBeingAttacked& b, LoadContext& ctx, const std::string& p) {
            if (!(b._duration >= 0.0f)) ctx.Error(p + "/_duration", "must not be negative");
        });
}
