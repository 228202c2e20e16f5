# Sources of game/zombies.
target_sources(hh_game PRIVATE
  zombies/Zombie.cpp
  zombies/ZombieAnimation.cpp
  zombies/ZombieAttack.cpp
  zombies/ZombieBeingAttacked.cpp
  zombies/ZombieComponents.cpp
  zombies/ZombieContorller.cpp
  zombies/ZombieHealth.cpp
  zombies/ZombieMovement.cpp
  zombies/ZombieParticle.cpp
  zombies/ZombieRenderer.cpp
)
