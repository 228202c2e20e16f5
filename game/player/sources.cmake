# Sources of game/player.
target_sources(hh_game PRIVATE
  player/Brain.cpp
  player/CollectableWeapon.cpp
  player/HealPlayer.cpp
  player/Player.cpp
  player/PlayerAnimation.cpp
  player/PlayerComponents.cpp
  player/PlayerController.cpp
  player/PlayerHealth.cpp
  player/PlayerParticle.cpp
  player/PlayerRange.cpp
  player/PlayerStack.cpp
  player/ToggleAttack.cpp
  player/PlayerWorldCanvas.cpp
)
