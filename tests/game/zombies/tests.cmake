target_sources(game_tests PRIVATE
  game/zombies/ZombieAnimationTests.cpp
  game/zombies/ZombieAttackTests.cpp
  game/zombies/ZombieContorllerTests.cpp
  game/zombies/ZombieCrowdTests.cpp
  game/zombies/ZombieHealthTests.cpp
  game/zombies/ZombieMovementTests.cpp
)
