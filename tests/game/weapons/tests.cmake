target_sources(game_tests PRIVATE
  game/weapons/PlayerAttackSystemTests.cpp
  game/weapons/PoolManagerTests.cpp
  game/weapons/WeaponDataTests.cpp
)
