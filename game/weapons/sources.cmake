# Sources of game/weapons.
target_sources(hh_game PRIVATE
  weapons/PoolManager.cpp
  weapons/Weapon.cpp
  weapons/WeaponComponents.cpp
  weapons/WeaponCatalog.cpp
  weapons/WeaponRegistration.cpp
  weapons/WeaponUpgradeSettings.cpp
)
