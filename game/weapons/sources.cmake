# Sources of game/weapons.
target_sources(hh_game PRIVATE
  weapons/PlayerAttackSystem.cpp
  weapons/PoolManager.cpp
  weapons/Weapon.cpp
  weapons/WeaponCatalog.cpp
  weapons/WeaponComponents.cpp
  weapons/WeaponRegistration.cpp
  weapons/WeaponUpgradeSettings.cpp
)
