#include "game/zombies/ZombieHealth.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "game/zombies/Zombie.h"

// Contract only: the death steps land with the combat work.
void ZombieHealth::Awake() {
    _zombie = GetComponent<::Zombie>();
    Health = _initHealth;
}

void ZombieHealth::SetHealth(int newHealth, std::function<void()> /*deathSequence*/) {
    Health = std::clamp(newHealth, 0, kMaxHealth);
}

void ZombieHealth::Describe(engine::SchemaBuilder<ZombieHealth> schema) { schema.Field("_initHealth", &ZombieHealth::_initHealth); }
