target_sources(game_tests PRIVATE
  game/player/PlayerControllerTests.cpp
  game/player/PlayerHealthTests.cpp
  game/player/PlayerStackTests.cpp
  game/player/PlayerRangeTests.cpp
  game/player/CollectableWeaponTests.cpp
)
