target_sources(game_tests PRIVATE
  game/framework/CameraSystemTests.cpp
  game/framework/CameraZoomZoneTests.cpp
  game/framework/CharacterControllerTests.cpp
  game/framework/RumbleTests.cpp
  game/framework/InputManagerTests.cpp
  game/framework/MovementManagerTests.cpp
  game/framework/PresentationManagerTests.cpp
)
