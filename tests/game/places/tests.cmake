target_sources(game_tests PRIVATE
  game/places/PlaceDataTests.cpp
  game/places/PlaceTests.cpp
  game/places/PlaceWalkOutTests.cpp
  game/places/SellPlaceCollisionTests.cpp
)
