# Sources of game/places.
target_sources(hh_game PRIVATE
  places/Place.cpp
  places/PlaceCollision.cpp
  places/PlaceComponents.cpp
  places/PlaceScreens.cpp
  places/PlaceUpgradeWeapon.cpp
  places/SellPlaceCollision.cpp
)
