# Sources of game/weapons.
target_sources(hh_game PRIVATE
  weapons/Weapon.cpp
  weapons/WeaponCatalog.cpp
  weapons/WeaponRegistration.cpp
  weapons/WeaponUpgradeSettings.cpp
)
