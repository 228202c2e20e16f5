target_sources(game_tests PRIVATE
  game/weapons/AnimationEventTests.cpp
  game/weapons/AreaHitTests.cpp
  game/weapons/ContactHitTests.cpp
  game/weapons/PlayerAttackSystemTests.cpp
  game/weapons/PoolManagerTests.cpp
  game/weapons/ProjectileHitTests.cpp
  game/weapons/WeaponDataTests.cpp
)
